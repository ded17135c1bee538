/*
 * Runs a bus scan as a chain of ticks. Each call to CicloScansione::tick writes one frame: a quiet
 * broadcast and its pause every kTicksPerZitto ticks, then the identify request of the address
 * held in INDIRIZZO_SCANSIONE as decimal text, and finally the closing broadcast. Replies pass
 * through CODICE_IDENTIFICATO into RaccoltaScansione, which keeps each code once and counts it in
 * MODULI_TROVATI. avvia must run before the first tick, and svuota before a new collection.
 * CONFRONTA_SCANSIONE and the list-file routines then work on the collected codes.
 */
#include "shell/bus_scan.h"

#include "buslink/frame.h"
#include "programming/corsa.h"
#include "project/project_files.h"

namespace shell {

QString INDIRIZZO_SCANSIONE;
QString STATO_SCANSIONE;
int MODULI_TROVATI = 0;

namespace {
// The pace is a function-local static. TEMPI_SCANSIONE returns a copy of it, and setTempiScansione
// replaces it whole.
TempiScansione& tempi() {
    static TempiScansione t;
    return t;
}
// Gives two upper-case hex digits of the low byte: 10 gives "0A" and 300 gives "2C".
QString hex2(int v) { return QString::number(v & 0xFF, 16).toUpper().rightJustified(2, QLatin1Char('0')); }
bool inCorsoProgrammazione() { return buslink::PROGRAMMAZIONE_IN_CORSO == QLatin1String("IN CORSO"); }
} // namespace

TempiScansione TEMPI_SCANSIONE() { return tempi(); }
void setTempiScansione(const TempiScansione& t) { tempi() = t; }

QString ZITTO_SCANSIONE() { return QStringLiteral("00") + buslink::FRAME_ZITTO + QChar(0); }
QString FINE_ZITTO_SCANSIONE() { return QStringLiteral("00") + buslink::FRAME_FINE_ZITTO + QChar(0); }

QString RICHIESTA_IDENTIFICAZIONE(int indirizzo) {
    // For example, address 0 gives "[A01000000]" and address 26 gives "[A001A0000]", before the
    // checksum is added.
    const QString modulo = indirizzo == 0 ? QStringLiteral("0100") : QStringLiteral("00") + hex2(indirizzo);
    return QStringLiteral("[A") + modulo + QStringLiteral("0000]");
}

void CicloScansione::avvia() {
    INDIRIZZO_SCANSIONE = QStringLiteral("0");
    contatore_ = 0;
    ticks_ = 0;
    pause_ = 0;
}

long long CicloScansione::prossimoTickMs() const {
    // For example, with tickMs 100 and pausaMs 150, after 21 ticks with quiet broadcasts on ticks
    // 1 and 21 the next tick is due at (21+1)*100 + 2*150 = 2500 ms.
    return static_cast<long long>(ticks_ + 1) * tempi().tickMs + static_cast<long long>(pause_) * tempi().pausaMs;
}

CicloScansione::Esito CicloScansione::tick(UscitaScansione& uscita) {
    // The modules' "OK" is matched by content only: a request now could answer for the run.
    if (inCorsoProgrammazione()) {
        buslink::SCANSIONE_IN_CORSO.clear();
        return Esito::Programmazione;
    }
    auto fallita = [] {
        buslink::SCANSIONE_IN_CORSO.clear();
        return Esito::NonScritto;
    };
    // The counter is tested before it advances, so the first tick and every twentieth one after it
    // start with the quiet broadcast; pause_ counts these pauses for prossimoTickMs.
    if (contatore_ == 0) {
        if (!uscita.scrivi(ZITTO_SCANSIONE())) return fallita();
        uscita.pausa(tempi().pausaMs);
        ++pause_;
    }
    ++ticks_;
    contatore_ = (contatore_ + 1) % kTicksPerZitto;
    const int n = INDIRIZZO_SCANSIONE.toInt();
    // The tick after the request for 255 finds "256" and writes only the closing broadcast, so a
    // full scan takes 257 ticks and the address stays at "256".
    if (n >= kIndirizziScansione) {
        buslink::SCANSIONE_IN_CORSO.clear();
        return uscita.scrivi(FINE_ZITTO_SCANSIONE()) ? Esito::Finito : Esito::NonScritto;
    }
    buslink::FRAME_DA_INVIARE = RICHIESTA_IDENTIFICAZIONE(n);
    buslink::AGGIUNGI_CHECKSUM();
    if (!uscita.scrivi(buslink::FRAME_DA_INVIARE)) return fallita();
    // The address advances only after the request went out, so a failed write leaves the same
    // address.
    INDIRIZZO_SCANSIONE = QString::number(n + 1);
    return Esito::Chiesto;
}

// For example, 10 addresses asked give 520 twips, and 256 gives -1.
int LARGHEZZA_BARRA_SCANSIONE(int chiesti) { return chiesti < kIndirizziScansione ? chiesti * kTwipsPerIndirizzo : -1; }

QString ETICHETTA_INDIRIZZO(int prossimo) { return QString::number(prossimo, 16).toUpper(); }

QString CODICE_IDENTIFICATO(const QString& f) {
    // Index 3 is the kind, 4 to 7 the module number, 8 and 9 "FF", and 10 and 11 the type. The
    // result joins the number and the type.
    if (f.size() != 13 || f.at(3) != QLatin1Char('8') || f.mid(8, 2) != QLatin1String("FF")) return {};
    if (buslink::VERIFICA_CHECKSUM(f) == QLatin1String("ERRATA")) return {};
    return f.mid(4, 4) + f.mid(10, 2);
}

void RaccoltaScansione::svuota() {
    trovati_.clear();
    MODULI_TROVATI = 0;
}

bool RaccoltaScansione::AGGIUNGI_MODULO_SCANSIONE(const buslink::ReceivedFrame& frame) {
    const QString codice = CODICE_IDENTIFICATO(frame.stringa);
    // Duplicates are compared on the exact text and are neither stored nor counted.
    if (codice.isEmpty() || trovati_.contains(codice)) return false;
    trovati_ << codice;
    ++MODULI_TROVATI;
    return true;
}

ConfrontoScansione CONFRONTA_SCANSIONE(const QStringList& trovati, const QStringList& vociProgetto) {
    // Received codes are upper case; a project may hold a code typed in lower case long ago,
    // which is the same module.
    QStringList codiciProgetto;
    // Only the first six characters of a project entry are its code.
    for (const QString& v : vociProgetto) codiciProgetto << v.left(6).toUpper();
    QStringList codiciTrovati;
    for (const QString& t : trovati) codiciTrovati << t.toUpper();
    ConfrontoScansione c;
    for (const QString& t : trovati)
        if (!codiciProgetto.contains(t.toUpper())) c.nonNelProgetto << t;
    for (const QString& v : vociProgetto)
        if (!codiciTrovati.contains(v.left(6).toUpper())) c.nonRilevati << v;
    return c;
}

QString TESTO_LISTA_SCANSIONE(const QStringList& trovati) {
    QString testo;
    // left(4) keeps the module number and drops its two type characters.
    for (const QString& t : trovati) testo += t.left(4) + QStringLiteral("\r\n");
    return testo + QStringLiteral("\r\n");
}

QString FILE_LISTA_SCANSIONE(const QString& cartella, const QString& timbro) {
    return cartella + QStringLiteral("/ ") + timbro + QStringLiteral(" LISTA_SCANSIONE.txt");
}

ListaScritta SCRIVI_LISTA_SCANSIONE(const QStringList& trovati) {
    ListaScritta l;
    l.percorso = FILE_LISTA_SCANSIONE(store::CARTELLA_PROGETTO, programming::DATA_ORA_FILE());
    l.errore = programming::SCRIVI_FILE_TESTO(l.percorso, TESTO_LISTA_SCANSIONE(trovati));
    return l;
}

} // namespace shell
