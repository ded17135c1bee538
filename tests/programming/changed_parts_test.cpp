// Which phases limit themselves to the marked modules in a "Le parti modificate" run and which
// send what a full run sends: one project with a marked and an unmarked twin of every kind of
// module, each phase read in both modes.

#include "phase_frames_fixture.h"

#include <QSet>
#include <functional>

namespace {

using namespace programming;
using programmingtest::PhaseFrames;

// The modules a phase's list addresses (4-character addresses, sorted).
QStringList indirizzi(const Piano& piano) {
    // A set, so a module that several actions address is counted once and the result compares as
    // membership alone.
    QSet<QString> out;
    for (const Azione& a : piano.azioni()) {
        // Frame, raw and text actions carry the address in characters 3 to 6 of their text, past
        // two leading characters: "(35A03A207]" gives "5A03" and the raw "(8FFFE0C81]" gives
        // "FFFE".
        if (a.tipo == Azione::Tipo::Frame || a.tipo == Azione::Tipo::Grezzo || a.tipo == Azione::Tipo::Testo) out.insert(a.testo.mid(2, 4));
        // A listed module carries its whole code, so its first four characters give the same form:
        // "5A0311" gives "5A03".
        if (a.tipo == Azione::Tipo::Scarto) out.insert(a.codice.left(4));
    }
    QStringList l(out.begin(), out.end());
    // Sorted so the comparison with the expected list does not depend on the order the phase sent
    // in.
    l.sort();
    return l;
}

class ChangedParts : public PhaseFrames {
protected:
    // Builds the same seven modules on side 5A and side 5B. Only the 5A twin has "Modificato" set
    // to "Pg" and the 5B twin gets a null value, so a limited phase must keep the 5A one alone.
    // One counter numbers both sides, ids 1 to 14 in creation order.
    void twins() {
        int id = 0;
        for (const char* lato : {"5A", "5B"}) {
            const QString l = QString::fromLatin1(lato);
            const QString pg = l == QLatin1String("5A") ? QStringLiteral("Pg") : QString();
            // Prefixes the side and gives Latin-1 bytes for the helpers: on side 5B, m("012E")
            // gives "5B012E".
            const auto m = [&](const QString& resto) { return (l + resto).toLatin1(); };
            module(++id, m("012E").constData(), {{"Modificato", pg}});
            point(m("012E").constData(), 1, {{"numero_filo", "1"}, {"testo", "05Bhello"}});
            module(++id, m("021A").constData(), {{"Modificato", pg}, {"MODO1", "G"}});
            point(m("021A").constData(), 1, {{"testo", "123456"}});
            module(++id, m("0311").constData(),
                   {{"Modificato", pg}, {"MODO1", "V"}, {"MODO2", "FB0004000000"}, {"SET2", "  7A2"}, {"SET1", "  1A0"}, {"SIC", "12"}});
            // OUT_UNIVOCO takes the module's own id, 3 on side 5A and 10 on side 5B, so each twin
            // has a distinct named output for the special links.
            point(m("0311").constData(), 9,
                  {{"reciproci", "1000000042"}, {"nick", "Luce " + l}, {"OUT_UNIVOCO", id}, {"numero_filo", "1"}});
            // The logic row shares the module's id and code, so the groups phase has one row per
            // twin.
            row("logiche_HW", {{"ID", id}, {"Codice", l + QStringLiteral("0311")}, {"GRUPPI1", "1"}});
            module(++id, m("042A").constData(), {{"Modificato", pg}, {"MODO2", "00000000000F"}});
            // Links the 0311 point to the 042A touch pad with option "e", which the gesture phase
            // reads for module 04.
            row("associazioni", {{"ID", id}, {"identificativoRX", l + QStringLiteral("0311/9")}, {"identificativoTX", l + QStringLiteral("042A/1")},
                                 {"opzione", "e"}});
            module(++id, m("050C").constData(), {{"Modificato", pg}, {"MODO1", "E"}});
            point(m("050C").constData(), 1, {{"testo", "12"}});
            module(++id, m("0611").constData(), {{"Modificato", pg}, {"TIPO", "N"}});
            point(m("0611").constData(), 1, {{"Ris", "N"}, {"Ing", "I"}, {"S1", "4"}, {"reciproci", "1000000042"}});
            point(m("0611").constData(), 2, {{"Ris", "N"}, {"tipologia", "DALI"}, {"Spec", "5"}});
            // No settings: the module is there for the 0801 phase, which expects module 07.
            module(++id, m("0712").constData(), {{"Modificato", pg}});
        }
        // An unmarked LAN interface module, id 15, outside the twins; the special links phase is
        // built for its code below.
        module(++id, "6A0128");
        // A gateway event sent to FFFEFF with the 5A twin as receiver; the events phase is
        // expected to address FFFE in both modes.
        row("associazioni", {{"ID", 100}, {"identificativoRX", "5A0311/9"}, {"identificativoTX", "FFFEFF/12"}, {"IN_TX", "12"}, {"off_", "3"}});
    }
};

TEST_F(ChangedParts, WhichPhasesLimitThemselvesToTheMarkedModules) {
    twins();
    auto& c = corsa();
    platform::Database& db = store::DB_PROGETTO;
    const QStringList tutti{"5A", "5B"};
    const struct Fase {
        const char* nome;
        // Runs its loader before building, so the work table is filled again after partial() has
        // changed the mode.
        std::function<Piano()> piano;
        QStringList moduli;   // the module numbers after the twins' prefix
        bool limitata;        // only the marked twin in a partial run
    } fasi[] = {
        {"INVIA_TESTI", [&] { c.CARICA_NOMI_PUNTI(); return PIANO_TESTI(); }, {"01"}, true},
        {"INVIA_CARD", [&] { c.CARICA_TESTI_PUNTI(); return PIANO_CARD(); }, {"02"}, true},
        {"CONFIGURA_DISPLAY", [&] { c.CARICA_ARRAY_attive(); return PIANO_CONFIGURA_DISPLAY(); }, {"01", "03"}, false},
        {"INVIA_TIPOLOGIE_INGRESSI", [&] { c.CARICA_ARRAY_attive(); return PIANO_TIPOLOGIE_INGRESSI(); }, {"03"}, true},
        {"INVIA_SET_GESTURE", [&] { c.CARICA_ARRAY_attive(); return PIANO_SET_GESTURE(); }, {"04"}, true},
        {"INVIA_PARAMETRI_SINGOLI", [&] { c.CARICA_NOMI_PUNTI(); return PIANO_PARAMETRI_SINGOLI(); }, {"03"}, false},
        {"INVIA_RECIPROCI", [&] { c.CARICA_NOMI_PUNTI(); return PIANO_RECIPROCI(db); }, {"06"}, true},
        {"INVIA_PAROLE_8A_8F", [&] { c.CARICA_NOMI_PUNTI(); return PIANO_PAROLE_8A_8F(); }, {"05"}, false},
        {"INVIA_CONFIGURAZIONE_INGRESSI", [&] { c.CARICA_NOMI_PUNTI(); return PIANO_CONFIGURAZIONE_INGRESSI(); }, {"06"}, true},
        {"INVIA_CANALI_DALI", [&] { c.CARICA_NOMI_PUNTI(); return PIANO_CANALI_DALI(); }, {"06"}, false},
        {"INVIA_GESTURE_2A_3A", [&] { c.CARICA_COLLEGAMENTI(); return PIANO_GESTURE_2A_3A(db); }, {"04"}, true},
        {"INVIA_GRUPPI", [&] { c.CARICA_LOGICHE_HW(); return PIANO_GRUPPI(); }, {"03"}, true},
        {"INVIA_0801", [&] { return PIANO_0801(db); }, {"07"}, false},
        {"INVIA_AVVISO_PRESENZA", [&] { c.CARICA_ARRAY_attive_bis(); return PIANO_AVVISO_PRESENZA(); }, {"03"}, false},
        {"INVIA_INGRESSI_SICUREZZA", [&] { c.CARICA_ARRAY_attive(); return PIANO_INGRESSI_SICUREZZA(); }, {"03"}, false},
    };
    // Joins every side to every module number and sorts as indirizzi does: {"5A", "5B"} with
    // {"01", "03"} gives 5A01, 5A03, 5B01, 5B03.
    const auto attesi = [](const QStringList& lati, const QStringList& moduli) {
        QStringList out;
        for (const QString& l : lati)
            for (const QString& m : moduli) out << l + m;
        out.sort();
        return out;
    };
    for (const Fase& f : fasi) {
        SCOPED_TRACE(f.nome);
        // Reset on each pass, since partial() on the previous phase left the mode at P_parziale.
        MODO_PROGRAMMAZIONE = QStringLiteral("P_totale");
        // A full run addresses both twins of every module number the phase expects, marked or not.
        EXPECT_EQ(indirizzi(f.piano()), attesi(tutti, f.moduli));
        partial();
        // A limited phase drops the unmarked 5B twin; the others still address both sides.
        EXPECT_EQ(indirizzi(f.piano()), attesi(f.limitata ? QStringList{"5A"} : tutti, f.moduli));
    }

    // The module settings of the customisation phase are limited, the card-reader modes and the
    // code modules' slave mode are not.
    for (const char* modo : {"P_totale", "P_parziale"}) {
        SCOPED_TRACE(modo);
        MODO_PROGRAMMAZIONE = QString::fromLatin1(modo);
        // Only the partial pass lists the marked modules; the full pass sets the mode alone.
        if (QLatin1String(modo) == QLatin1String("P_parziale")) partial();
        c.CARICA_ARRAY_attive();
        // Keeps the frame lines, which begin "(3", and drops the progress, label and wait lines.
        const QStringList parole = PIANO_PERSONALIZZAZIONE_PARAMETRI().righe().filter(QStringLiteral("(3"));
        const QStringList impostazioni{"(35A03A207] 0/200 !", "(35B03A207] 0/200 !"};
        // Only the 5B twin's cell A2 setting depends on the mode; the card-reader frames at cell
        // 33 and the slave frames at cell 7A go to both twins either way.
        EXPECT_EQ(parole, (QStringList{impostazioni[0]} + (MODO_TOTALE() ? QStringList{impostazioni[1]} : QStringList{}) +
                           QStringList{"(35A023344] 0/200 !", "(35B023344] 0/200 !", "(35A057A01] 0/200 !", "(35B057A01] 0/200 !"}));
        // Gateway events and the special links of the LAN interface module: the same in both modes.
        EXPECT_EQ(indirizzi(PIANO_ASSOCIAZIONI(db)), QStringList{"FFFE"});
        // Fills the work table of named outputs that the special links phase reads; both 0311
        // twins have one.
        c.ELENCO_USCITE_UNIVOCHE();
        // Links for the named outputs of both 0311 twins plus the frame to the LAN module's own
        // address, whatever the mode.
        EXPECT_EQ(indirizzi(PIANO_COLLEGAMENTI_SPECIALI(QStringLiteral("6A0128"))), (QStringList{"5A03", "5B03", "6A01"}));
    }
}

} // namespace
