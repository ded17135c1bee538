#include "store/texts_extra.h"

#include "store/texts.h"

namespace store {

QString TESTO_EXTRA(int n) {
    const bool fra = LINGUA == QLatin1String("FRA");
    switch (n) {
    case kIndirizzoLanNonValido:
        return fra ? QStringLiteral("Adresse ou port réseau non valable : indiquer l’adresse et un port de 1 à 65535")
                   : QStringLiteral("Indirizzo o porta di rete non validi: indicare l'indirizzo e una porta da 1 a 65535");
    default: return {};
    }
}

} // namespace store
