#include "moduleeditor/gateway_link.h"

#include "climate/clona_piano.h"
#include "links/link_record.h"
#include "links/link_store.h"
#include "platform/database.h"
#include "store/project_db.h"

#include <QList>

namespace moduleeditor {

namespace {

const QString kGateway = QStringLiteral("FFFEFF/");

// The links to point 2 of the display that the editor made: from a gateway channel, with the
// editor's fixed option, mode and values. Any other link to the point is the installer's.
QList<std::pair<int, QString>> collegamentiAutomatici(const QString& ricevente) {
    QList<std::pair<int, QString>> trovati;
    auto rs = store::DB_PROGETTO.OpenRecordset(
        QStringLiteral("SELECT ID, identificativoTX FROM associazioni WHERE upper(identificativoRX) = upper(?) "
                       "AND upper(substr(identificativoTX, 1, 7)) = ? AND opzione = 'J' AND modo_ = '000000001' "
                       "AND on_ = '129' AND off_ = '129' ORDER BY ID"),
        {ricevente, kGateway});
    for (; !rs->Eof(); rs->MoveNext())
        trovati.append({rs->Fields(QStringLiteral("ID")).toString().toInt(), rs->Fields(QStringLiteral("identificativoTX")).toString().toUpper()});
    return trovati;
}

void componiLink(const QString& ricevente, const QString& canale) {
    using namespace links;
    azzera_per_link();
    LINK_IDENTIFICATIVO_RX = ricevente;
    LINK_IDENTIFICATIVO_TX = kGateway + canale;
    LINK_IN_TX = canale;
    LINK_OUT_RX = QStringLiteral("2");
    LINK_OPZIONE = QStringLiteral("J");
    LINK_MODO = QStringLiteral("000000001");
    LINK_ON = QStringLiteral("129");
    LINK_OFF = QStringLiteral("129");
    for (QString* t : {&LINK_TEMPO_ON1, &LINK_TEMPO_ON2, &LINK_TEMPO_OFF1, &LINK_TEMPO_OFF2, &LINK_TEMPO_ASP1, &LINK_TEMPO_ASP2,
                       &LINK_TEMPO_ON1_LETTO, &LINK_TEMPO_ON2_LETTO, &LINK_TEMPO_OFF1_LETTO, &LINK_TEMPO_OFF2_LETTO,
                       &LINK_TEMPO_ASP1_LETTO, &LINK_TEMPO_ASP2_LETTO})
        *t = QStringLiteral("0");
    LINK_SOLO_SE = QStringLiteral("00000000");
    LINK_GIORNO = QStringLiteral("001");
    LINK_SETTIMANA = QStringLiteral("11100000");
    // The editor's link belongs to no wizard object and carries no selection of an earlier link.
    LINK_NUM_WIZARD = QStringLiteral("0");
    LINK_SELEZIONE.clear();
}

} // namespace

int CANALE_GATEWAY(const QString& testo) {
    const QString t = testo.trimmed();
    if (t.isEmpty() || t.size() > 3) return 0;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return 0;
    const int n = t.toInt();
    return n >= 1 && n <= 255 ? n : 0;
}

void COLLEGA_DISPLAY_GATEWAY(const QString& modulo, int canale) {
    if (canale < 1 || canale > 255) return;
    const QString ricevente = modulo + QStringLiteral("/2");
    const QString numero = QString::number(canale);
    // The link is built in the shared current-link record and the store leaves its own notion of
    // the current module behind: both go back as they were, for the link editor that may hold
    // its pair there and for whatever window reads the shared module code next.
    const climate::StatoCondivisoProtetto stato;
    links::SCRITTURA_UNICA([&] {
        const auto automatici = collegamentiAutomatici(ricevente);
        if (automatici.size() == 1 && automatici.front().second == kGateway + numero) return;
        for (const auto& a : automatici) links::CANCELLA_LINK(a.first);
        componiLink(ricevente, numero);
        QString wizard = QStringLiteral("0");
        QString opzione;
        links::AGGIUNGI_LINK(wizard, opzione);
    });
}

} // namespace moduleeditor
