#include "store/texts_extra.h"

#include "store/texts.h"

namespace store {

QString TESTO_EXTRA(int n) {
    const bool fr = LINGUA == QLatin1String("FRA");
    switch (n) {
    case EXTRA_FILE_MANCANTE:
        return fr ? QStringLiteral("Le fichier n'existe pas : ") : QStringLiteral("Il file non esiste: ");
    case EXTRA_NON_PROGETTO:
        return fr ? QStringLiteral("Ce fichier n'est pas un projet : ") : QStringLiteral("Questo file non è un progetto: ");
    case EXTRA_AGGIORNAMENTO:
        return fr ? QStringLiteral("Impossible d'ouvrir le projet : ") : QStringLiteral("Impossibile aprire il progetto: ");
    case EXTRA_CREAZIONE:
        return fr ? QStringLiteral("Impossible de créer le projet : ") : QStringLiteral("Impossibile creare il progetto: ");
    default:
        return {};
    }
}

} // namespace store
