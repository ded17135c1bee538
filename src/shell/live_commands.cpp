/*
 * Builds the live test frames a module editor sends (output switch, input level, direct command,
 * point level) and writes them on the bus, through the LAN or the serial port. Each PROVA_
 * function first refuses while a programming run is in progress. It asks to go on line where its
 * case needs it, puts the frame in buslink::FRAME_DA_INVIARE, adds the checksum and writes it,
 * reporting the outcome as an EsitoInvio. INVII_BUS offers the four tests to the module editor as
 * plain yes/no results.
 */
#include "shell/live_commands.h"

#include "buslink/bus_port.h"
#include "buslink/frame.h"
#include "buslink/lan_link.h"
#include "buslink/receive.h"
#include "conversions/conversions.h"
#include "moduleeditor/live_tests.h"
#include "platform/dialogs.h"
#include "platform/waits.h"
#include "shell/seriale.h"
#include "store/texts.h"
#include "store/texts_extra.h"

namespace shell {

namespace {

const QString kTitoloProva = QStringLiteral("           T o r m a l ");

// The programming state is a string and must match exactly.
bool inCorsoProgrammazione() { return buslink::PROGRAMMAZIONE_IN_CORSO == QLatin1String("IN CORSO"); }

QString hex2(const QString& decimale) { return conversions::DECIMALE_A_HEX2(decimale); }

// A failed write with PORTA_BUS 0 counts as off line, as in VAI_IN_LINEA. A failure with any other
// port counts as a closed serial port.
EsitoInvio esitoSeriale() {
    if (buslink::INVIA_SU_SERIALE()) return EsitoInvio::Scritto;
    return buslink::PORTA_BUS == 0 ? EsitoInvio::FuoriLinea : EsitoInvio::SerialeChiusa;
}

// FRAME_DA_INVIARE completed and written on the route.
EsitoInvio completaEInvia() {
    // The checksum must be appended before either route reads FRAME_DA_INVIARE.
    buslink::AGGIUNGI_CHECKSUM();
    if (buslink::lanIsRoute()) return buslink::trasmissione_rete() ? EsitoInvio::Scritto : EsitoInvio::ReteGiu;
    return esitoSeriale();
}

} // namespace

// Returns at once when a port is already set. Otherwise it asks, opens the port window on yes, and
// re-reads PORTA_BUS, since the window may or may not have set a port.
bool VAI_IN_LINEA() {
    if (buslink::PORTA_BUS != 0) return true;
    const QString testo = store::TESTOL[38] + QStringLiteral("\r\n\r\n") + store::TESTOL[311];
    if (platform::MsgBox(testo, static_cast<int>(platform::vbYesNo) + platform::vbQuestion, kTitoloProva) == platform::vbYes) shell::MOSTRA_SERIALE();
    return buslink::PORTA_BUS != 0;
}

namespace {

// The going-on-line question and the port window wait with events running: a programming run
// may have begun meanwhile, and its acknowledgements are matched by content only.
EsitoInvio inLineaSenzaCorsa() {
    if (!VAI_IN_LINEA()) return EsitoInvio::FuoriLinea;
    return inCorsoProgrammazione() ? EsitoInvio::Programmazione : EsitoInvio::Scritto;
}

} // namespace

QString FRAME_PROVA_USCITA(const QString& modulo, int n, bool acceso) {
    if (n < 1 || n > 7) return {};
    // Bit n−1 selects the output, and bit 7 means off. For example, n = 3 switching on gives 4,
    // switching off gives 4 | 128 = 132. Any n outside 1..7 gives an empty frame, which
    // PROVA_USCITA reports as UscitaNonValida.
    const int maschera = (1 << (n - 1)) | (acceso ? 0 : 0x80);
    return QStringLiteral("(3") + modulo.left(4) + QStringLiteral("65") + hex2(QString::number(maschera)) + QStringLiteral("]");
}

QString FRAME_PROVA_LIVELLO(const QString& modulo, const QString& ingresso, int valore) {
    return QStringLiteral("(8") + modulo.left(4) + hex2(ingresso) + hex2(QString::number(valore)) + QStringLiteral("]");
}

QString FRAME_COMANDO_DIRETTO(const QString& modulo, const QString& punto, const QString& valore) {
    // Sixteen '0' characters pad the frame after the point and value.
    return QStringLiteral("(5") + modulo.left(4) + hex2(punto) + hex2(valore) + QString(16, QLatin1Char('0')) + QStringLiteral("]");
}

// These four types send their level with an "(8" frame, only on the serial port.
bool LIVELLO_SU_SERIALE(const QString& tipo) {
    return tipo == QLatin1String("65") || tipo == QLatin1String("67") || tipo == QLatin1String("68") || tipo == QLatin1String("69");
}

QString FRAME_PROVA_PUNTO(const QString& modulo, const QString& tipo, int livello, const QString& canale) {
    // The data is a '0', the channel, then the level through hex2. The frame head depends on the
    // type.
    const QString dato = QLatin1Char('0') + canale + hex2(QString::number(livello));
    return (LIVELLO_SU_SERIALE(tipo) ? QStringLiteral("(8") : QStringLiteral("(3")) + modulo.left(4) + dato + QStringLiteral("]");
}

EsitoInvio PROVA_USCITA(const QString& modulo, int n, const QString& stato) {
    if (inCorsoProgrammazione()) return EsitoInvio::Programmazione;
    // Any state other than "ON" switches the output off.
    const bool acceso = stato == QLatin1String("ON");
    const QString frame = FRAME_PROVA_USCITA(modulo, n, acceso);
    if (frame.isEmpty()) return EsitoInvio::UscitaNonValida;
    // Only switching on asks to go on line. Switching off is written on whatever route is set.
    if (acceso) {
        if (const EsitoInvio linea = inLineaSenzaCorsa(); linea != EsitoInvio::Scritto) return linea;
    }
    buslink::FRAME_DA_INVIARE = frame;
    return completaEInvia();
}

EsitoInvio PROVA_LIVELLO(const QString& modulo, const QString& ingresso, int valore) {
    if (inCorsoProgrammazione()) return EsitoInvio::Programmazione;
    if (const EsitoInvio linea = inLineaSenzaCorsa(); linea != EsitoInvio::Scritto) return linea;
    buslink::FRAME_DA_INVIARE = FRAME_PROVA_LIVELLO(modulo, ingresso, valore);
    return completaEInvia();
}

EsitoInvio PROVA_COMANDO_DIRETTO(const QString& modulo, const QString& punto, const QString& valore) {
    if (inCorsoProgrammazione()) return EsitoInvio::Programmazione;
    if (const EsitoInvio linea = inLineaSenzaCorsa(); linea != EsitoInvio::Scritto) return linea;
    buslink::FRAME_DA_INVIARE = FRAME_COMANDO_DIRETTO(modulo, punto, valore);
    return completaEInvia();
}

EsitoInvio PROVA_PUNTO(const QString& modulo, const QString& tipo, int livello, const QString& canale) {
    // First, for every type: while the slider is dragged, no second level frame can follow
    // within 20 ms, and no slider event runs meanwhile.
    platform::spinMs(20);
    if (inCorsoProgrammazione()) return EsitoInvio::Programmazione;
    buslink::FRAME_DA_INVIARE = FRAME_PROVA_PUNTO(modulo, tipo, livello, canale);
    // Types that are not serial levels use the usual route. Serial levels skip the LAN and go
    // straight to the port.
    if (!LIVELLO_SU_SERIALE(tipo)) return completaEInvia();
    buslink::AGGIUNGI_CHECKSUM();
    return esitoSeriale();
}

// Sends FRAME_DA_INVIARE as a caller left it, with its checksum added.
EsitoInvio INVIA_STRINGA_CORRENTE() {
    if (inCorsoProgrammazione()) return EsitoInvio::Programmazione;
    return completaEInvia();
}

namespace {

// Hands the module editor the four tests as booleans: true only when the frame was written.
class InviiBus : public moduleeditor::InviiProva {
public:
    bool PROVA_USCITA(const QString& modulo, int uscita, const QString& stato) override {
        return scritto(shell::PROVA_USCITA(modulo, uscita, stato));
    }
    bool PROVA_COMANDO_DIRETTO(const QString& modulo, const QString& punto, const QString& valore) override {
        return scritto(shell::PROVA_COMANDO_DIRETTO(modulo, punto, valore));
    }
    bool PROVA_PUNTO(const QString& modulo, const QString& tipo, int livello, const QString& punto) override {
        return scritto(shell::PROVA_PUNTO(modulo, tipo, livello, punto));
    }
    bool PROVA_LIVELLO(const QString& modulo, const QString& punto, int valore) override {
        return scritto(shell::PROVA_LIVELLO(modulo, punto, valore));
    }

private:
    // Only a programming run in progress is reported to the user here. Every other failure just
    // returns false.
    static bool scritto(EsitoInvio esito) {
        if (esito == EsitoInvio::Programmazione)
            platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_INVIO_PROGRAMMAZIONE), platform::vbOKOnly, kTitoloProva);
        return esito == EsitoInvio::Scritto;
    }
};

} // namespace

// One instance serves the whole program, built on first use.
moduleeditor::InviiProva& INVII_BUS() {
    static InviiBus invii;
    return invii;
}

} // namespace shell
