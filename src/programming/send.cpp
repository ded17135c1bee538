// The send core of the programming run: every frame of a phase goes through here.

#include "programming/corsa.h"

#include "buslink/bus_port.h"
#include "buslink/frame.h"
#include "buslink/receive.h"
#include "platform/codepage.h"
#include "programming/read_ahead.h"
#include "programming/run_state.h"
#include "store/texts_extra.h"

#include <QTimer>
#include <chrono>
#include <cmath>

namespace programming {

namespace {
constexpr int kTimeoutBase = 150, kTimeoutEthernet = 1600;
constexpr int kPausaBase = 10, kPausaEthernet = 200;
constexpr int kMantenimentoMs = 8000;
constexpr int kDopoBroadcastMs = 100;
constexpr int kBarraMassima = 6500, kBarraRipresa = 100, kBarraPiena = 6000;
constexpr int kBitPerCarattere = 10;  // start, 8 data bits, stop
constexpr int kBaudBus = 19200;

// How long the serial line takes to carry the completed frame at its speed. A module answers
// only a whole frame whose checksum it has checked, so no "OK" for it can come sooner.
std::chrono::nanoseconds sulFilo(const QString& frame) {
    int baud = kBaudBus;
    if (buslink::LINEA_BUS_SERIALE) {
        bool ok = false;
        const int impostato = buslink::LINEA_BUS_SERIALE->Settings().section(QLatin1Char(','), 0, 0).trimmed().toInt(&ok);
        if (ok && impostato > 0) baud = impostato;
    }
    return std::chrono::nanoseconds(static_cast<long long>(frame.size()) * kBitPerCarattere * 1'000'000'000LL / baud);
}
} // namespace

bool BUS_RAGGIUNGIBILE() {
    return buslink::lanIsRoute() || (buslink::LINEA_BUS_SERIALE && buslink::LINEA_BUS_SERIALE->PortOpen());
}

AtteseCorsa::Risposta AtteseReali::attendiOk(int ms, Istante nonPrima) {
    Risposta risposta;
    bool quiete = false;
    // An "OK" that cannot be this frame's answer leaves RISPOSTA_OK as the send set it.
    const auto scarta = [&risposta] {
        ++risposta.scartati;
        buslink::RISPOSTA_OK = QStringLiteral("NO");
    };
    // The receive path has one listener: it is this wait's for as long as the wait lasts, so a
    // waiter made or released elsewhere (a window closed and opened again) cannot take it away.
    struct Ascolto {
        explicit Ascolto(std::function<void()> f) { buslink::setAckListener(std::move(f)); }
        ~Ascolto() { buslink::setAckListener(nullptr); }
    } ascolto([&] {
        if (quiete || std::chrono::steady_clock::now() < nonPrima) scarta();
        else waker_.wake();
    });
    // An "OK" can only arrive while events are processed, so nothing is lost between the test
    // and the wait: a wake left from an earlier frame must not end this one.
    waker_.reset();
    if (buslink::RISPOSTA_OK == QLatin1String("OK")) {
        if (std::chrono::steady_clock::now() < nonPrima) scarta();
        else waker_.wake();
    }
    const auto durata = std::chrono::milliseconds(ms > 0 ? ms : 0);
    platform::waitPrecise(durata, &waker_);
    risposta.ok = buslink::RISPOSTA_OK == QLatin1String("OK");
    if (risposta.ok) return risposta;
    // No answer in time: whatever "OK" comes now belongs to this frame too late, and to no
    // later one.
    quiete = true;
    platform::waitPrecise(durata);
    return risposta;
}

void AtteseReali::pausa(int ms) { platform::waitPrecise(std::chrono::milliseconds(ms > 0 ? ms : 0)); }

void AtteseReali::pausaCon(int ms, const std::function<void()>& lavoro) {
    // The quiet on the wire starts now, with the work; the wait makes up only the rest, so the
    // pause is never shorter than asked and no longer than the work when that takes longer.
    const auto fine = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms > 0 ? ms : 0);
    lavoro();
    const auto resto = fine - std::chrono::steady_clock::now();
    platform::waitPrecise(resto > std::chrono::nanoseconds::zero() ? std::chrono::duration_cast<std::chrono::nanoseconds>(resto)
                                                                  : std::chrono::nanoseconds::zero());
}

CorsaProgrammazione::CorsaProgrammazione(VistaCorsa& vista, platform::Database& db, QObject* parent)
    : QObject(parent), trattenuta_(std::make_unique<VistaTrattenuta>(vista)), vista_(*trattenuta_), db_(db),
      timer2_(new QTimer(this)), attese_(&reali_) {
    timer2_->setObjectName(QStringLiteral("Timer2"));
    // A coarse timer may tick anywhere within 5 % of the 8 s.
    timer2_->setTimerType(Qt::PreciseTimer);
    connect(timer2_, &QTimer::timeout, this, &CorsaProgrammazione::Timer2_Timer);
}

CorsaProgrammazione::~CorsaProgrammazione() = default;

void CorsaProgrammazione::setAttese(AtteseCorsa* attese) { attese_ = attese ? attese : &reali_; }

void CorsaProgrammazione::Timer2_Timer() { MANTENIMENTO_DOVUTO = -1; }

void CorsaProgrammazione::passoProgresso() {
    int w = vista_.barra() + PASSO_PROGRESSO;
    if (w > kBarraMassima) w = kBarraRipresa;
    vista_.mostraBarra(w, true);
}

void CorsaProgrammazione::completa(const QString& frame) {
    buslink::FRAME_DA_INVIARE = frame;
    buslink::AGGIUNGI_CHECKSUM();
    inCorso_ = {buslink::FRAME_DA_INVIARE, buslink::INDIRIZZO_FRAME};
}

bool CorsaProgrammazione::invia() {
    // The shared sender writes the shared frame: it is this run's own right before the write.
    buslink::FRAME_DA_INVIARE = inCorso_.testo;
    // A frame with a character the line's code page cannot hold (a text of an old project) is
    // one frame that cannot go out, on either route; it says nothing of the port.
    if (!platform::toWindows1252(buslink::FRAME_DA_INVIARE)) return false;
    if (buslink::INVIA_SUL_BUS()) return true;
    // A LAN link that is down drops the frame, which then goes unanswered; a serial port that
    // refuses it cannot carry the rest of the run either.
    if (buslink::lanIsRoute()) return false;
    throw CorsaInterrotta{store::TESTO_EXTRA(store::EXTRA_PROG_PORTA)};
}

bool CorsaProgrammazione::mantenimentoScaduto() const {
    return mantenimento_ && std::chrono::steady_clock::now() - *mantenimento_ >= std::chrono::milliseconds(kMantenimentoMs);
}

void CorsaProgrammazione::INVIA_STRINGA(int& extra, int& pausa) {
    const QString frame = buslink::FRAME_DA_INVIARE;
    if (MANTENIMENTO_DOVUTO == -1 || mantenimentoScaduto()) INVIA_MANTENIMENTO();
    passoProgresso();
    completa(frame);
    inviaEAttendi(extra, pausa);
    if (STRINGA_IMPORTANTE != QLatin1String("SI")) {
        STRINGA_IMPORTANTE = QStringLiteral("NO");
        return;
    }
    STRINGA_IMPORTANTE = QStringLiteral("NO");
    if (IN_ATTESA_RISPOSTA != -1) return;
    // The same completed frame once more; there is no third send.
    inviaEAttendi(extra, pausa);
}

void CorsaProgrammazione::inviaEAttendi(int extra, int& pausa) {
    buslink::RISPOSTA_OK = QStringLiteral("NO");
    IN_ATTESA_RISPOSTA = -1;
    // No answer can come before the write, so the instant is taken just before it: taken after,
    // a thread held in between (a loaded machine) would move it past a module that answered at
    // once. Over the LAN link the interface acknowledges what it took whole; the wire time
    // counts only on the serial line.
    AtteseCorsa::Istante nonPrima = std::chrono::steady_clock::now();
    if (!buslink::lanIsRoute()) nonPrima += sulFilo(inCorso_.testo);
    const bool uscita = invia();
    if (dopoScrittura_) dopoScrittura_();
    ATTENDI_RISPOSTA(extra, pausa, uscita, nonPrima);
}

// A frame that did not go out (`uscita` false) cannot be answered: only the pause is kept.
void CorsaProgrammazione::ATTENDI_RISPOSTA(int extra, int& pausa, bool uscita, AtteseCorsa::Istante nonPrima) {
    const bool ethernet = vista_.perEthernet();
    pausa += ethernet ? kPausaEthernet : kPausaBase;
    if (uscita) {
        const AtteseCorsa::Risposta r = attese_->attendiOk((ethernet ? kTimeoutEthernet : kTimeoutBase) + extra, nonPrima);
        if (r.ok) IN_ATTESA_RISPOSTA = 0;
        // Shown where they came, beside the frame that waited; none of them counts.
        for (int i = 0; i < r.scartati; ++i)
            vista_.aggiungiInviata(QStringLiteral("\r\nModulo n° ") + inCorso_.indirizzo + QStringLiteral("  ") + vista_.fase() +
                                   QStringLiteral("  ") + store::TESTO_EXTRA(store::EXTRA_PROG_OK_SCARTATO));
    }
    // The outcome is decided at the time-out: an "OK" that comes during the pause belongs to
    // no frame the run can name, and the frame stays unanswered.
    const QString esito = IN_ATTESA_RISPOSTA == -1 ? QStringLiteral("NO") : QStringLiteral("OK");
    if (pausa > 0) attese_->pausa(pausa);
    REGISTRA_ESITO(esito);
}

void CorsaProgrammazione::REGISTRA_ESITO(const QString& esito) {
    if (STRINGA_IMPORTANTE == QLatin1String("SI") && IN_ATTESA_RISPOSTA == -1) return;
    const QString& indirizzo = inCorso_.indirizzo;
    if (IN_ATTESA_RISPOSTA == -1 && !indirizzo.isEmpty() && !PASSA_INDIRIZZO(indirizzo)) return;
    const QString fase = vista_.fase();
    if (IN_ATTESA_RISPOSTA == -1) {
        QString codice;
        for (int d = 1; d <= RIGHE_ESITI && !indirizzo.isEmpty(); ++d) {
            if (!ESITI_MODULI.cella(0, d).startsWith(indirizzo)) continue;
            ESITI_MODULI.imposta(1, d, QStringLiteral("E"));
            codice = ESITI_MODULI.cella(0, d);
        }
        vista_.aggiungiSenzaRisposta(QStringLiteral("\r\nModulo n° ") + codice + QStringLiteral("  ") + NOME_MODULO_IN_INVIO +
                                     QStringLiteral("  ") + fase + QStringLiteral("  ") + esito);
        ++CONTA_SENZA_RISPOSTA;
    }
    vista_.aggiungiInviata(QStringLiteral("\r\nModulo n° ") + indirizzo + QStringLiteral("  ") + fase + QStringLiteral("  ") + esito);
    vista_.mostraConteggio(QString::number(CONTA_SENZA_RISPOSTA));
}

void CorsaProgrammazione::INVIA_STRINGA_SENZA_ATTESA(int& ms) {
    const QString frame = buslink::FRAME_DA_INVIARE;
    if (MANTENIMENTO_DOVUTO == -1 || mantenimentoScaduto()) INVIA_MANTENIMENTO();
    passoProgresso();
    completa(frame);
    invia();
    attese_->pausa(ms);
}

void CorsaProgrammazione::INVIA_MANTENIMENTO() {
    MANTENIMENTO_DOVUTO = 0;
    timer2_->stop();
    timer2_->setInterval(kMantenimentoMs);
    timer2_->start();
    const bool scritto = buslink::INVIA_ZITTO();
    // The next one is due 8 s after this one went out.
    mantenimento_ = std::chrono::steady_clock::now();
    if (!scritto && !buslink::lanIsRoute()) throw CorsaInterrotta{store::TESTO_EXTRA(store::EXTRA_PROG_PORTA)};
    attese_->pausa(kDopoBroadcastMs);
}

bool CorsaProgrammazione::INVIA_FINE_PROGRAMMAZIONE() {
    if (!BUS_RAGGIUNGIBILE() || !buslink::INVIA_FINE_ZITTO()) return false;
    attese_->pausa(kDopoBroadcastMs);
    return true;
}

void CorsaProgrammazione::CONTROLLA_quante(int colonna) { RIPARTI_BARRA(CONTA_COLONNA(colonna)); }

void CorsaProgrammazione::RIPARTI_BARRA(int conta) {
    CONTA_PROGRESSO = conta;
    vista_.mostraBarra(kBarraRipresa, true);
    if (CONTA_PROGRESSO > 0) PASSO_PROGRESSO = static_cast<int>(std::lround(static_cast<double>(kBarraPiena) / CONTA_PROGRESSO));
}

void CorsaProgrammazione::ESEGUI_PIANO(const Piano& piano) {
    for (const Azione& a : piano.azioni()) {
        switch (a.tipo) {
        case Azione::Tipo::Frame: {
            buslink::FRAME_DA_INVIARE = a.testo;
            if (a.importante) STRINGA_IMPORTANTE = QStringLiteral("SI");
            int extra = a.extra, pausa = a.pausa;
            INVIA_STRINGA(extra, pausa);
            break;
        }
        case Azione::Tipo::Testo: {
            buslink::FRAME_DA_INVIARE = a.testo;
            int ms = a.pausa;
            INVIA_STRINGA_SENZA_ATTESA(ms);
            break;
        }
        case Azione::Tipo::Grezzo:
            // Back to back, nothing awaited: a frame the route drops is not seen by anyone.
            completa(a.testo);
            invia();
            break;
        case Azione::Tipo::Etichetta: vista_.mostraFase(a.testo, a.subito); break;
        case Azione::Tipo::Barra: RIPARTI_BARRA(a.pausa); break;
        case Azione::Tipo::PassoZero: PASSO_PROGRESSO = 0; break;
        case Azione::Tipo::Attesa: attese_->pausa(a.pausa); break;
        case Azione::Tipo::Mantenimento: INVIA_MANTENIMENTO(); break;
        case Azione::Tipo::Scarto: nonInviabile(a.codice, a.testo); break;
        }
    }
}

} // namespace programming
