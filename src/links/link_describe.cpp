// The texts that describe a stored link to a person: the details of the link editor and the
// kind of commanding event the service window names.

#include "links/link_store.h"

#include "conversions/conversions.h"
#include "store/point_queries.h"
#include "store/project_db.h"
#include "store/texts.h"

namespace links {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Turns the number into text with up to 17 significant digits, so 12.0 becomes "12" and matches
// campo. The name comes back through the shared store::TESTO_LETTO.
QString pointName(const QString& module, double number) {
    QString campo = QString::number(number, 'g', 17);
    store::LEGGI_NICK(module, campo);
    return store::TESTO_LETTO;
}

QString moduleName(const QString& module) {
    // A module without a settings row has no name here, whatever the last reader left.
    store::TESTO_LETTO.clear();
    QString code = module;
    store::LEGGI_NOME_MODULO(code);
    return store::TESTO_LETTO;
}

// Exact comparison: 12.5 equals no n, so it reaches the range tests.
bool isWhole(double e, int value) { return e == value; }
bool inRange(double e, int lo, int hi) { return e >= lo && e <= hi; }

// The sender part of a description: what the commanding event is, by its number.
QString senderText(const QString& tx, double e) {
    // For "FFFE" codes the event number itself is the point number.
    if (tx.startsWith(QLatin1String("FFFE"))) return pointName(tx, e);
    // For example, e = 12 names point 4 and e = 20 gives "Evento di " plus point 12's name.
    // Numbers 26 to 33 get the bare logic text with no name. An e of 25 matches n but takes no
    // branch, so it ends at point 0's name.
    for (int n = 1; n <= 33; ++n) {
        if (!isWhole(e, n)) continue;
        if (n <= 8) return pointName(tx, e);
        if (n <= 16) return pointName(tx, e - 8);
        if (n <= 24) return QStringLiteral("Evento di ") + pointName(tx, e - 8);
        if (n >= 26) return QStringLiteral("Evento logica di ");
    }
    if (inRange(e, 105, 132)) return store::TESTOL[519] + moduleName(tx);
    // Subtracting 116 maps events 133 to 148 onto points 17 to 32; for example, 140 names point
    // 24.
    if (inRange(e, 133, 148)) return QStringLiteral("Evento di ") + pointName(tx, e - 116);
    if (inRange(e, 149, 156)) return QStringLiteral("Variatore virtuale  ") + pointName(tx, 0);
    if (inRange(e, 159, 166)) return QStringLiteral("Pid ") + pointName(tx, e - 116);
    return pointName(tx, 0);
}

// The position counts from 1: with modo "01000000", position 2 is "1" and gives the text.
QString flagText(const QString& modo, int position, const char* text) {
    return modo.mid(position - 1, 1) == QLatin1String("1") ? QString::fromLatin1(text) : QString();
}

// The high byte counts 256 each: "1" and "44" give "300".
QString timeCount(const QString& high, const QString& low) {
    return QString::number(conversions::VALORE_NUMERICO(high) * 256 + conversions::VALORE_NUMERICO(low), 'g', 17);
}

} // namespace

// Leaves store::RS_CORRENTE on the row found. When there is none, DESCRIZIONE_LINK keeps its
// previous text.
void CERCA_LINK_PER_ID(int id) {
    using store::RS_CORRENTE;
    RS_CORRENTE = store::DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From associazioni WHERE ID = ?"), {id});
    if (RS_CORRENTE->Eof()) {
        ESITO_CERCA_LINK = QStringLiteral("NUOVO");
        return;
    }
    ESITO_CERCA_LINK = QStringLiteral("ESISTE_GIA");
    auto f = [](const char* name) { return RS_CORRENTE->Fields(QString::fromLatin1(name)).toString(); };
    const QString tx = f("identificativoTX");
    const QString rx = f("identificativoRX");
    const QString modo = f("modo_");
    const double out = conversions::VALORE_NUMERICO(f("OUT_RX"));
    const QString ton = timeCount(f("tempo_on1"), f("tempo_on2"));
    const QString tacc = timeCount(f("tempo_off1"), f("tempo_off2"));
    const QString tspe = timeCount(f("tempo_asp1"), f("tempo_asp2"));
    const QString values = QStringLiteral("Valore on=") + f("on_") + QStringLiteral(" Valore off=") + f("off_") + kCrLf;

    const QString s = senderText(tx, conversions::VALORE_NUMERICO(f("IN_TX")));
    // Output numbers sit 8 below point numbers: OUT_RX 2 names point 10.
    const QString r = pointName(rx, out + 8);
    const QString header = tx + QStringLiteral("  --->   ") + rx + kCrLf + s + QStringLiteral("   --->   ") + r;

    QString k;
    // The block/unblock wording is chosen only when characters 5 and 6 of the receiver code are
    // "07", and it depends on the first modo_ character.
    if (rx.mid(4, 2) == QLatin1String("07"))
        k = modo.left(1) == QLatin1String("1") ? QStringLiteral("BLOCCA/SBLOCCA") : QStringLiteral("COMANDA");
    const QString n = flagText(modo, 2, "USA VALORE COMPARATO  ");
    const QString v = (modo.mid(3, 1) == QLatin1String("1") || modo.mid(4, 1) == QLatin1String("1"))
                          ? QStringLiteral("EVENTO SI  ")
                          : QString();
    const QString x = flagText(modo, 6, "CONSIDERA INGRESSO INVERTITO  ");
    const QString t = flagText(modo, 7, "TEMPO RETRIG. ");
    const QString p = flagText(modo, 8, "PASSO PASSO  ");
    const QString m = modo.left(8);

    // Message receivers show only the mode. Outputs below 9 also get the three times and the
    // on/off values. Anything else gets the flags without times.
    if (r.left(9) == QLatin1String("MESSAGGIO")) {
        DESCRIZIONE_LINK = header + kCrLf + kCrLf + QStringLiteral("Modo=") + m;
    } else if (out < 9) {
        DESCRIZIONE_LINK = header + kCrLf + QStringLiteral("T.ON=") + ton + QStringLiteral("      T.RIT.ACCENSIONE=") +
                           tacc + QStringLiteral("       T.RIT.SPEGNIMENTO=") + tspe + kCrLf + QStringLiteral("Modo=") +
                           m + kCrLf + k + n + v + x + p + t + kCrLf + values;
    } else {
        DESCRIZIONE_LINK = header + kCrLf + kCrLf + QStringLiteral("Modo=") + m + kCrLf + n + x + kCrLf + values;
    }
}

// Names only the kind of event, never the point. The ID is read but not changed, and text cleared
// first stays empty for a missing row.
void INFO_PER_SERVICE(double& id) {
    using store::RS_CORRENTE;
    TESTO_PER_SERVICE.clear();
    RS_CORRENTE = store::DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From associazioni WHERE ID = ?"), {id});
    if (RS_CORRENTE->Eof()) return;
    const double e = conversions::VALORE_NUMERICO(RS_CORRENTE->Fields(QStringLiteral("IN_TX")));
    const QString tx = RS_CORRENTE->Fields(QStringLiteral("identificativoTX"));
    // Whole events 9 to 16 read "Tenuto", 17 to 24 "Evento di " and 26 to 33 the logic text. Event
    // 25 returns with empty text, so later ranges are never tried for it.
    for (int n = 9; n <= 33; ++n) {
        if (!isWhole(e, n)) continue;
        if (n <= 16) TESTO_PER_SERVICE = QStringLiteral("Tenuto");
        else if (n <= 24) TESTO_PER_SERVICE = QStringLiteral("Evento di ");
        else if (n >= 26) TESTO_PER_SERVICE = QStringLiteral("Evento logica di ");
        return;
    }
    if (inRange(e, 105, 132)) TESTO_PER_SERVICE = store::TESTOL[519] + moduleName(tx);
    else if (inRange(e, 133, 148)) TESTO_PER_SERVICE = QStringLiteral("Evento di ");
}

} // namespace links
