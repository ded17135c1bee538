#include "service/traffic_viewer.h"

#include <algorithm>

namespace service {

const QStringList& VOCI_TIPI_TRAFFICO() {
    static const QStringList voci{
        QStringLiteral("Messaggio normale"), QStringLiteral("Scrittura Eprom"),
        QStringLiteral("Richiesta stato"),   QStringLiteral("Risposta stato"),
        QStringLiteral("Lettura Eprom"),     QStringLiteral("Risposta Lettura Eprom"),
        QStringLiteral("6"),                 QStringLiteral("7"),
        QStringLiteral("Errori"),            QStringLiteral("Messaggio breve"),
    };
    return voci;
}

buslink::TrafficList* LISTA_TRAFFICO(int tipo) {
    static buslink::TrafficList* const liste[] = {
        &buslink::LOG_MESSAGGI_NORMALI, &buslink::LOG_SCRITTURE_EPROM, &buslink::LOG_RICHIESTE_STATO,
        &buslink::LOG_RISPOSTE_STATO,   &buslink::LOG_LETTURE_EPROM,   &buslink::LOG_RISPOSTE_EPROM,
        &buslink::LOG_TIPO_6,           &buslink::LOG_TIPO_7,          &buslink::LOG_ERRORI,
        &buslink::LOG_MESSAGGI_BREVI,
    };
    if (tipo < 0 || tipo >= static_cast<int>(std::size(liste))) return nullptr;
    return liste[tipo];
}

RigheDaLeggere RIGHE_NUOVE(double prossimaRiga, const buslink::TrafficList& lista) {
    const double ultima = lista.count();
    const double primaTenuta = ultima - static_cast<double>(lista.kept()) + 1;
    RigheDaLeggere r;
    r.da = std::max({prossimaRiga, primaTenuta, 1.0});
    r.a = ultima;
    r.prossima = r.da <= r.a ? r.a + 1 : prossimaRiga;
    return r;
}

bool FILTRA_RIGA_LOG(const QString& riga, int tipo, const std::array<QString, kFiltriPerRiquadro>& codici) {
    if (std::all_of(codici.begin(), codici.end(), [](const QString& c) { return c.isEmpty(); }))
        return true;
    const QString mittente = riga.mid(INIZIO_MITTENTE(tipo) - 1, 4);
    // An empty box is no filter: it must not let through a line too short to hold an address.
    return std::any_of(codici.begin(), codici.end(),
                       [&](const QString& c) { return !c.isEmpty() && c == mittente; });
}

} // namespace service
