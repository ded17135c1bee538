/*
 * Builds a PID function's link rows as column-name-to-text maps. Every row starts from
 * rigaAzzerata. rigaLettura fills a season's reading row, and rigaImpostazione reuses it and
 * overrides the sending side. The output and activator rows copy their receiving columns from a
 * list entry through copiaRicevente. inRecordCorrente resets the link store's shared current
 * record and writes a row into it through colonneRecord, while appartenenza sorts stored rows back
 * to a function by the same identifiers.
 */
#include "climate/pid_links.h"

#include "conversions/conversions.h"
#include "links/comparator_pairs.h"
#include "links/link_record.h"

#include <array>
#include <utility>

namespace climate {

namespace {

// Numbers as the stored texts hold them (leading blanks, maybe a fraction): read as the program
// reads any stored number.
int numeroDi(const QString& text) {
    // The cast drops any fraction toward zero, so a stored number with a fraction compares as its
    // whole part.
    return static_cast<int>(conversions::VALORE_NUMERICO(text));
}

QString testo(int n) {
    return QString::number(n);
}

// The column of `associazioni` and the current-record field that carries it.
const std::array<std::pair<const char*, QString*>, 33>& colonneRecord() {
    using namespace links;
    // Each column name is paired with a pointer to a field of the link store's shared current
    // record. rigaAzzerata takes its names from here and inRecordCorrente writes through the
    // pointers, so a column missing from this table is neither reset nor stored.
    static const std::array<std::pair<const char*, QString*>, 33> colonne{{
        {"identificativoRX", &LINK_IDENTIFICATIVO_RX}, {"OUT_RX", &LINK_OUT_RX},
        {"identificativoTX", &LINK_IDENTIFICATIVO_TX}, {"IN_TX", &LINK_IN_TX},
        {"opzione", &LINK_OPZIONE},                    {"modo_", &LINK_MODO},
        {"on_", &LINK_ON},                             {"off_", &LINK_OFF},
        {"tempo_on1", &LINK_TEMPO_ON1},                {"tempo_on2", &LINK_TEMPO_ON2},
        {"tempo_off1", &LINK_TEMPO_OFF1},              {"tempo_off2", &LINK_TEMPO_OFF2},
        {"tempo_asp1", &LINK_TEMPO_ASP1},              {"tempo_asp2", &LINK_TEMPO_ASP2},
        {"notee", &LINK_NOTEE},                        {"Solo_se", &LINK_SOLO_SE},
        {"minuto", &LINK_MINUTO},                      {"ora", &LINK_ORA},
        {"giorno", &LINK_GIORNO},                      {"settimana", &LINK_SETTIMANA},
        {"dato13", &LINK_DATO13},                      {"stgiu", &LINK_STGIU},
        {"stsu", &LINK_STSU},                          {"tgiu", &LINK_TGIU},
        {"tsu", &LINK_TSU},                            {"modo_col", &LINK_MODO_COL},
        {"vacc", &LINK_VACC},                          {"vspe", &LINK_VSPE},
        {"vpart", &LINK_VPART},                        {"NOME_VOCALE", &LINK_NOME_VOCALE},
        {"selezione", &LINK_SELEZIONE},                {"SPEC_9", &LINK_SPEC_9},
        {"SPEC_10", &LINK_SPEC_10},
    }};
    return colonne;
}

// The six time columns, in the order the lists hold them (columns 10 to 15).
constexpr std::array<const char*, 6> kTempi{"tempo_on1", "tempo_on2", "tempo_off1",
                                            "tempo_off2", "tempo_asp1", "tempo_asp2"};

} // namespace

bool eNumeroPid(int numero) {
    return numero >= 35 && numero <= 42;
}

// PID 35 sends under 159 and PID 42 under 166; any other number is shifted the same way without a
// check.
int codiceEvento(int numero) {
    return numero + 124;
}

int flagAbilitazione(int numero) {
    if (numero == 35 || numero == 36) return 23;
    if (numero >= 37 && numero <= 42) return numero - 20;
    return 0;
}

// Numbers below 35 pass dueStagioni but fail eNumeroPid, so only 35 and 36 get flag 24.
int flagInverno(int numero) {
    return dueStagioni(numero) && eNumeroPid(numero) ? 24 : 0;
}

bool dueStagioni(int numero) {
    return numero <= 36;
}

QString identificativoPid(const QString& codice, int numero) {
    return codice + QLatin1Char('/') + testo(numero);
}

QString identificativoEvento(const QString& codice, int numero) {
    return codice + QLatin1Char('/') + testo(codiceEvento(numero));
}

// Flag 1 sets the first character and flag 24 the last. A flag of 0, which flagAbilitazione gives
// for a non-PID number, or any value outside 1 to 24 leaves all 24 characters "0".
QString mascheraFlag(int flag) {
    QString m(24, QLatin1Char('0'));
    if (flag >= 1 && flag <= 24) m[flag - 1] = QLatin1Char('1');
    return m;
}

// Each column starts empty, and the three masks are then set to the reset values of the store's
// record.
RigaLink rigaAzzerata() {
    RigaLink r;
    for (const auto& [colonna, campo] : colonneRecord()) {
        (void)campo;
        r.insert(QString::fromLatin1(colonna), QString());
    }
    r[QStringLiteral("Solo_se")] = QStringLiteral("00000000");
    r[QStringLiteral("settimana")] = QStringLiteral("00000000");
    r[QStringLiteral("giorno")] = QStringLiteral("000");
    return r;
}

// A PID point 37 of module CODE gives CODE/161 and IN_TX "161". An ordinary setting point 5 with
// campo 10, not on the gateway code, gives CODE/5 and IN_TX "13".
Trasmittente trasmittente(const PuntoComando& punto, bool impostazione) {
    const int numero = numeroDi(punto.numero);
    Trasmittente t;
    if (eNumeroPid(numero)) {
        t.pid = true;
        t.identificativoTX = identificativoEvento(punto.codice, numero);
        t.inTx = testo(codiceEvento(numero));
        return t;
    }
    t.identificativoTX = identificativoPid(punto.codice, numero);
    t.inTx = testo(numero);
    // Modules expect a setting point on their output side as its number + 8; the gateway's
    // virtual channels are numbered as they are.
    if (impostazione && numeroDi(punto.campo) > 8 && punto.codice != QLatin1String("FFFEFF"))
        t.inTx = testo(numero + 8);
    return t;
}

// Starts from the reset row, so columns it does not set stay empty. The reading point sends and
// the function's own point CODE/PID receives. A winter row is conditioned on flag 24, a summer one
// on the function's enabling flag.
RigaLink rigaLettura(const FunzionePid& f, const PuntoComando& lettura, bool inverno,
                     const ImpostazioneCurva& curva) {
    RigaLink r = rigaAzzerata();
    const Trasmittente t = trasmittente(lettura, false);
    r[QStringLiteral("identificativoTX")] = t.identificativoTX;
    r[QStringLiteral("IN_TX")] = t.inTx;
    r[QStringLiteral("identificativoRX")] = identificativoPid(f.codice, f.numero);
    r[QStringLiteral("OUT_RX")] = testo(f.numero);
    r[QStringLiteral("opzione")] = t.pid ? QStringLiteral("A") : lettura.ing;
    r[QStringLiteral("modo_")] = QStringLiteral("01000000U");
    r[QStringLiteral("on_")] = testo(f.numero);
    r[QStringLiteral("off_")] = QStringLiteral("0");
    r[QStringLiteral("giorno")] = QStringLiteral("006");
    r[QStringLiteral("Solo_se")] = mascheraFlag(inverno ? 24 : flagAbilitazione(f.numero));
    r[QStringLiteral("vspe")] = curva.shift;
    r[QStringLiteral("vpart")] = curva.gain;
    r[QStringLiteral("SPEC_9")] = curva.modo;
    r[QStringLiteral("modo_col")] = QStringLiteral("01");
    r[QStringLiteral("vacc")] = QString();
    // Replaces the "00000000" that rigaAzzerata gave settimana with an empty text.
    r[QStringLiteral("settimana")] = QString();
    r[QStringLiteral("dato13")] = QString();
    r[QStringLiteral("notee")] = lettura.rowId;
    r[QStringLiteral("NOME_VOCALE")] = f.nome;
    return r;
}

// Built on the reading row of the same season, so the receiving side, curve columns and name match
// it. The setting point then becomes the sender, on_ and off_ swap, and the condition mask
// changes.
RigaLink rigaImpostazione(const FunzionePid& f, const PuntoComando& lettura,
                          const PuntoComando& impostazione, bool inverno,
                          const ImpostazioneCurva& curva) {
    RigaLink r = rigaLettura(f, lettura, inverno, curva);
    const Trasmittente t = trasmittente(impostazione, true);
    r[QStringLiteral("identificativoTX")] = t.identificativoTX;
    r[QStringLiteral("IN_TX")] = t.inTx;
    r[QStringLiteral("opzione")] = QStringLiteral("a");
    r[QStringLiteral("modo_")] = QStringLiteral("01000000R");
    r[QStringLiteral("on_")] = QStringLiteral("0");
    r[QStringLiteral("off_")] = testo(f.numero);
    r[QStringLiteral("giorno")] = QStringLiteral("003");
    // A summer setting row carries the 8-character reset mask, not a 24-character one.
    r[QStringLiteral("Solo_se")] = inverno ? mascheraFlag(24) : QStringLiteral("00000000");
    r[QStringLiteral("notee")] = impostazione.rowId;
    return r;
}

// The receiving side of a row as the output and activator lists hold it: the same columns at
// the same places in both lists.
static void copiaRicevente(RigaLink& r, const links::ListaTesti& lista, int i) {
    r[QStringLiteral("identificativoRX")] = lista(i, 3);
    r[QStringLiteral("OUT_RX")] = lista(i, 4);
    r[QStringLiteral("on_")] = lista(i, 5);
    r[QStringLiteral("off_")] = lista(i, 6);
    r[QStringLiteral("modo_")] = lista(i, 7);
    r[QStringLiteral("Solo_se")] = lista(i, 8);
    for (int k = 0; k < 6; ++k) r[QString::fromLatin1(kTempi[k])] = lista(i, 10 + k);
    r[QStringLiteral("settimana")] = lista(i, 16);
    r[QStringLiteral("giorno")] = lista(i, 17);
    r[QStringLiteral("modo_col")] = lista(i, 18);
    r[QStringLiteral("vacc")] = lista(i, 19);
    r[QStringLiteral("ora")] = lista(i, 21);
}

RigaLink rigaUscita(const FunzionePid& f, const links::ListaTesti& uscite, int u) {
    RigaLink r = rigaAzzerata();
    r[QStringLiteral("identificativoTX")] = identificativoEvento(f.codice, f.numero);
    r[QStringLiteral("IN_TX")] = testo(codiceEvento(f.numero));
    r[QStringLiteral("opzione")] = QStringLiteral("A");
    r[QStringLiteral("notee")] = f.rowId;
    r[QStringLiteral("NOME_VOCALE")] = uscite(u, 2);
    copiaRicevente(r, uscite, u);
    return r;
}

// Only the columns copiaRicevente writes are replaced. Every other column of the stored row is
// kept, its sending side included.
RigaLink rigaUscita(const RigaLink& salvata, const links::ListaTesti& uscite, int u) {
    RigaLink r = salvata;
    copiaRicevente(r, uscite, u);
    return r;
}

bool rigaDiCoppia(const QString& modo, const QString& giorno) {
    return links::RIGA_COMPARATORE(modo, giorno) != links::RigaComparatore::Nessuna || links::RIGA_LETTURA_CLIMA(modo, giorno);
}

// copiaRicevente runs first, and the sending columns then come from columns 22 to 25 of the same
// entry.
RigaLink rigaAttivatore(const links::ListaTesti& attivatori, int a) {
    RigaLink r = rigaAzzerata();
    copiaRicevente(r, attivatori, a);
    r[QStringLiteral("identificativoTX")] = attivatori(a, 22);
    r[QStringLiteral("opzione")] = attivatori(a, 23);
    r[QStringLiteral("notee")] = attivatori(a, 24);
    r[QStringLiteral("NOME_VOCALE")] = attivatori(a, 25);
    // The point number follows the 6-character module code and "/".
    r[QStringLiteral("IN_TX")] = attivatori(a, 22).mid(7, 3);
    return r;
}

void inRecordCorrente(const RigaLink& riga) {
    using namespace links;
    // The reset comes first, so a column absent from riga keeps its reset value rather than one
    // left from an earlier row.
    azzera_per_link();
    for (const auto& [colonna, campo] : colonneRecord()) {
        const auto it = riga.constFind(QString::fromLatin1(colonna));
        if (it != riga.constEnd()) *campo = *it;
    }
    // These copies are taken after the loop, so they hold the row's own times.
    LINK_TEMPO_ON1_LETTO = LINK_TEMPO_ON1;
    LINK_TEMPO_ON2_LETTO = LINK_TEMPO_ON2;
    LINK_TEMPO_OFF1_LETTO = LINK_TEMPO_OFF1;
    LINK_TEMPO_OFF2_LETTO = LINK_TEMPO_OFF2;
    LINK_TEMPO_ASP1_LETTO = LINK_TEMPO_ASP1;
    LINK_TEMPO_ASP2_LETTO = LINK_TEMPO_ASP2;
}

Appartenenza appartenenza(const QString& codice, int numero, const QString& identificativoRX,
                          const QString& identificativoTX, const QString& outRx) {
    // One rule for every row: the module code in any letter case.
    const auto stesso = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    // Checked in this order, a row into CODE/PID counts as an input even if it is also sent under
    // the event code.
    if (stesso(identificativoRX, identificativoPid(codice, numero))) return Appartenenza::Ingresso;
    if (stesso(identificativoTX, identificativoEvento(codice, numero)) && !eNumeroPid(numeroDi(outRx)))
        return Appartenenza::Uscita;
    // For a number outside 35 to 42, flagAbilitazione is 0, so this compares against CODE/0.
    if (stesso(identificativoRX, identificativoPid(codice, flagAbilitazione(numero))))
        return Appartenenza::Attivatore;
    // Only PIDs 35 and 36 have a winter flag; for the others this test is skipped.
    const int inverno = flagInverno(numero);
    if (inverno != 0 && stesso(identificativoRX, identificativoPid(codice, inverno)))
        return Appartenenza::Attivatore;
    return Appartenenza::Nessuna;
}

} // namespace climate
