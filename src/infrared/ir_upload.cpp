#include "infrared/ir_upload.h"

#include "buslink/bus_port.h"
#include "buslink/frame.h"
#include "buslink/receive.h"
#include "conversions/conversions.h"
#include "infrared/ir_learning.h"
#include "platform/codepage.h"
#include "platform/waits.h"
#include "store/module_buffer.h"
#include "store/point_queries.h"
#include "store/project_db.h"
#include "store/texts_extra.h"

#include <chrono>
#include <functional>

namespace infrared {

QString PASSO_IR;
QString DATI_IR;

namespace {

constexpr int kPausaIngressoMs = 10000;
constexpr int kDopoSeparatoreMs = 30;
constexpr int kAttesaOkMs = 100;
int pausaIngresso = kPausaIngressoMs;

// The receive path has one acknowledgement listener: it is this wait's for as long as it lasts.
class Ascolto {
public:
    explicit Ascolto(std::function<void()> f) { buslink::setAckListener(std::move(f)); }
    ~Ascolto() { buslink::setAckListener(nullptr); }
    Ascolto(const Ascolto&) = delete;
    Ascolto& operator=(const Ascolto&) = delete;
};

// A wait that ends on its clock first takes what the emitter sent in time: a loaded machine may
// have held the tool past the end with the "OK" already on the line.
void prendiArrivati() {
    if (buslink::LINEA_BUS_SERIALE) buslink::LINEA_BUS_SERIALE->takeReceived();
}

bool esadecimale(const QString& t) {
    for (QChar c : t)
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'))) return false;
    return true;
}

bool vuoto(const QString& t) { return t.trimmed().isEmpty(); }

// Each character as its single-byte code; one the code page lacks goes out as "?".
QString nomeInEsadecimale(const QString& nome) {
    QString h;
    for (QChar c : nome) {
        int codice = platform::windows1252Code(c);
        if (codice < 0) codice = '?';
        h += QStringLiteral("%1").arg(codice, 2, 16, QLatin1Char('0')).toUpper();
    }
    return h;
}

struct Passo {
    QString numero;
    QString dati;
};

struct RigaIr {
    qint64 id = 0;
    QString codice, nome;
    QStringList seq;  // SEQ1 to SEQ24, index 0 = SEQ1
};

// The steps of one code, in order: header, name, then each group of four element fields while its
// first field is set. `doppio` tells whether the code takes a second slot (steps 41 on).
std::vector<Passo> passi(const RigaIr& r, bool& doppio) {
    const QString nome = (r.nome + QString(32, u' ')).left(32);
    std::vector<Passo> p = {{QStringLiteral("01"), r.seq[0] + r.seq[1]},
                            {QStringLiteral("02"), r.seq[2] + r.seq[3]},
                            {QStringLiteral("03"), nomeInEsadecimale(nome.left(16))},
                            {QStringLiteral("04"), nomeInEsadecimale(nome.mid(16))}};
    doppio = false;
    for (int gruppo = 1; gruppo <= 5; ++gruppo) {
        const int primo = 4 + (gruppo - 1) * 4;  // index of SEQ5, SEQ9, ...
        if (gruppo > 1 && vuoto(r.seq[primo])) break;
        if (gruppo == 4) doppio = true;
        for (int k = 0; k < 4; ++k) p.push_back({QString::number(gruppo * 10 + k + 1), r.seq[primo + k]});
    }
    return p;
}

QString nomi(const EsitoProgrammaIr& e, CodiceNonMemorizzato::Motivo m) {
    QStringList l;
    for (const auto& c : e.nonMemorizzati)
        if (c.motivo == m) l << (c.nome.trimmed().isEmpty() ? QStringLiteral("ID %1").arg(c.id) : c.nome.trimmed());
    return l.join(QStringLiteral(", "));
}

} // namespace

void setPausaIngressoIr(int ms) { pausaIngresso = ms < 0 ? kPausaIngressoMs : ms; }
int PAUSA_INGRESSO_IR() { return pausaIngresso; }

bool EsitoProgrammaIr::programmato() const {
    if (codici == 0) return true;
    return portaAperta && ingressoConfermato && frameSenzaRisposta == 0 && nonMemorizzati.empty();
}

QString EsitoProgrammaIr::motivo() const {
    if (programmato()) return {};
    if (!portaAperta) return store::TESTO_EXTRA(store::EXTRA_IR_PORTA_CHIUSA);
    QStringList parti;
    if (!ingressoConfermato) parti << store::TESTO_EXTRA(store::EXTRA_IR_INGRESSO_SENZA_RISPOSTA);
    if (frameSenzaRisposta > 0) parti << store::TESTO_EXTRA(store::EXTRA_IR_FRAME_SENZA_RISPOSTA).arg(frameSenzaRisposta).arg(frameDati);
    using M = CodiceNonMemorizzato::Motivo;
    const struct {
        M motivo;
        int testo;
    } perCodice[] = {{M::NonEsadecimale, store::EXTRA_IR_NON_ESADECIMALE},
                     {M::OltreSlot255, store::EXTRA_IR_OLTRE_255},
                     {M::NonInviato, store::EXTRA_IR_NON_INVIATI}};
    for (const auto& m : perCodice) {
        const QString n = nomi(*this, m.motivo);
        if (!n.isEmpty()) parti << store::TESTO_EXTRA(m.testo).arg(n);
    }
    return parti.join(QStringLiteral("; "));
}

EsitoFrame INVIA2(const QString& modulo) {
    buslink::FRAME_DA_INVIARE = QStringLiteral("(H") + modulo + PASSO_IR + conversions::DECIMALE_A_HEX2(CONTATORE_IR) +
                                DATI_IR + QLatin1Char(']');
    buslink::AGGIUNGI_CHECKSUM();
    buslink::RISPOSTA_OK.clear();
    platform::Waker waker;
    const Ascolto ascolto([&waker] { waker.wake(); });
    if (!buslink::INVIA_SU_SERIALE()) return EsitoFrame::NonScritto;
    if (!platform::waitPrecise(std::chrono::milliseconds(kAttesaOkMs), &waker)) prendiArrivati();
    return buslink::RISPOSTA_OK == QLatin1String("OK") ? EsitoFrame::Risposto : EsitoFrame::SenzaRisposta;
}

EsitoProgrammaIr PROGRAMMA_IR(const QString& codice) {
    EsitoProgrammaIr esito;
    // The rows are read whole before anything is sent: nothing holds the table during the waits.
    std::vector<RigaIr> righe;
    {
        QString sql = QStringLiteral("Select ID, CODICE, NAME1");
        for (int s = 1; s <= 24; ++s) sql += QStringLiteral(", SEQ%1").arg(s);
        auto rs = store::DB_PROGETTO.OpenRecordset(sql + QStringLiteral(" From MESSAGGI_IR WHERE CODICE = ? Order by ID"), {codice});
        for (; !rs->Eof(); rs->MoveNext()) {
            RigaIr r;
            r.id = static_cast<qint64>(conversions::VALORE_NUMERICO(rs->Fields(0).toString()));
            r.codice = rs->Fields(1).toString();
            r.nome = rs->Fields(2).toString();
            for (int s = 0; s < 24; ++s) r.seq << rs->Fields(3 + s).toString();
            righe.push_back(std::move(r));
        }
    }
    esito.codici = static_cast<int>(righe.size());
    if (righe.empty()) return esito;
    // The bus may be reached over the LAN link with the serial port closed: the emitter cannot be.
    if (!buslink::LINEA_BUS_SERIALE || !buslink::LINEA_BUS_SERIALE->PortOpen()) {
        esito.portaAperta = false;
        return esito;
    }

    buslink::FRAME_DA_INVIARE = QStringLiteral("[3") + codice.left(4) + QStringLiteral("FFCE]");
    buslink::AGGIUNGI_CHECKSUM();
    if (!buslink::INVIA_SU_SERIALE()) {
        esito.portaAperta = false;
        return esito;
    }
    {
        // The pause is fixed whatever comes back; an "OK" in it tells that the emitter took the entry.
        const Ascolto ascolto([&esito] { esito.ingressoConfermato = true; });
        platform::waitPrecise(std::chrono::milliseconds(pausaIngresso));
        prendiArrivati();
    }

    CONTATORE_IR = QStringLiteral("0");
    using M = CodiceNonMemorizzato::Motivo;
    bool guasta = false;
    for (const RigaIr& r : righe) {
        if (guasta) {
            esito.nonMemorizzati.push_back({r.id, r.nome, M::NonInviato});
            continue;
        }
        bool doppio = false;
        const std::vector<Passo> elenco = passi(r, doppio);
        bool valido = true;
        for (const Passo& p : elenco) valido = valido && esadecimale(p.dati);
        if (!valido) {
            // A hand-edited row: nothing of it goes out, and it takes no slot.
            esito.nonMemorizzati.push_back({r.id, r.nome, M::NonEsadecimale});
            continue;
        }
        const qint64 slot = static_cast<qint64>(conversions::VALORE_NUMERICO(CONTATORE_IR));
        const bool oltre = slot + (doppio ? 1 : 0) > 255;

        if (!buslink::LINEA_BUS_SERIALE || !buslink::LINEA_BUS_SERIALE->Output(buslink::BROADCAST_COMPLETO(buslink::FRAME_ZITTO))) {
            guasta = true;
            esito.nonMemorizzati.push_back({r.id, r.nome, M::NonInviato});
            continue;
        }
        platform::waitPrecise(std::chrono::milliseconds(kDopoSeparatoreMs));
        store::NICK_INFO = r.nome;
        const QString modulo = r.codice.trimmed().left(4);
        for (const Passo& p : elenco) {
            if (p.numero == QLatin1String("41")) CONTATORE_IR = QString::number(conversions::VALORE_NUMERICO(CONTATORE_IR) + 1, 'f', 0);
            DATI_IR = p.dati;
            PASSO_IR = p.numero;
            const EsitoFrame f = INVIA2(modulo);
            if (f == EsitoFrame::NonScritto) {
                guasta = true;
                break;
            }
            ++esito.frameDati;
            if (f == EsitoFrame::SenzaRisposta) ++esito.frameSenzaRisposta;
        }
        if (guasta) esito.nonMemorizzati.push_back({r.id, r.nome, M::NonInviato});
        else if (oltre) esito.nonMemorizzati.push_back({r.id, r.nome, M::OltreSlot255});
        CONTATORE_IR = QString::number(conversions::VALORE_NUMERICO(CONTATORE_IR) + 1, 'f', 0);
    }
    return esito;
}

} // namespace infrared
