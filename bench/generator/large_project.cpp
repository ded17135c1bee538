#include "generator/large_project.h"

#include "buslink/link_strings.h"
#include "conversions/conversions.h"
#include "linkeditor/comparator_links.h"
#include "linkeditor/editor_state.h"
#include "links/gateway_channels.h"
#include "links/link_record.h"
#include "links/link_store.h"
#include "links/module_lists.h"
#include "links/wizard_objects.h"
#include "links/zones.h"
#include "platform/database.h"
#include "platform/paths.h"
#include "project/module_save.h"
#include "project/project_files.h"
#include "shell/point_tables.h"
#include "store/module_buffer.h"
#include "store/point_queries.h"
#include "store/project_db.h"
#include "store/project_open.h"
#include "support/base_pack.h"

#include <QDir>
#include <QHash>
#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace benchsupport {

namespace {

// ---- The mix ----------------------------------------------------------------------------------

// Modules of each type per 50 modules; type "11" takes what the others leave, less the one
// type-1F module.
struct Quota {
    const char* tipo;
    bool rgb;
    int per50;
};
constexpr Quota kQuote[] = {
    {"12", false, 3}, {"15", false, 2}, {"49", false, 4}, {"48", false, 3}, {"1A", false, 1}, {"14", false, 5},
    {"05", false, 3}, {"17", false, 2}, {"16", true, 2},  {"0B", false, 1}, {"75", false, 5}, {"71", false, 4},
    {"65", false, 2}, {"68", false, 1}, {"7B", false, 1}, {"2E", false, 1}, {"50", false, 1},
};

// Module numbers start no lower: lower numbers are skipped by the programming run.
constexpr int kPrimoNumero = 0x51;
// Counters the store carries as 16-bit numbers (point IDs, link IDs).
constexpr int kLimite16 = 32767;
// Messages of a type-2E module (points 1 to 253, the advertising text in 255).
constexpr int kPuntiMessaggi = 255;
constexpr int kMessaggiNominati = 40;

const char* const kStanze[] = {"Cucina", "Soggiorno", "Camera", "Bagno", "Studio", "Corridoio",
                               "Ingresso", "Taverna", "Garage", "Terrazzo", "Cantina", "Lavanderia"};
// Input letters as installers set them in the module editor, by input 1 to 8.
const char* const kLettereVecchie[] = {"P", "P", "T", "I", "P", "p", "I", "P"};
const char* const kLettereNuove[] = {"P", "T", "P", "n", "Q", "I", "P", "i"};
// The letters of the inputs that measure (light, level, temperature): the sources a comparator
// or a climate function reads.
bool letteraAnalogica(const QString& lettera) {
    return lettera == QLatin1String("A") || lettera == QLatin1String("B") || lettera == QLatin1String("J") ||
           lettera == QLatin1String("W") || lettera == QLatin1String("X");
}
// One comparator per so many modules, each on a relay output of its own.
constexpr int kModuliPerComparatore = 25;

bool tipoTra(const QString& t, std::initializer_list<const char*> tipi) {
    for (const char* x : tipi)
        if (t == QLatin1String(x)) return true;
    return false;
}

QString numeroModulo(int numero) { return QStringLiteral("%1").arg(numero, 4, 16, QLatin1Char('0')).toUpper(); }

// ---- The plan: modules, their points, the links ------------------------------------------------

struct Modulo {
    int indice = 0;       // from 0, in module number order
    QString tipo;
    bool rgb = false;
    QString codice;
    QString stanza;       // where it is, for the names
    int zona = 0;
};

// A named point of a module, as the plan needs it.
struct Punto {
    int modulo = 0;
    int campo = 0;
    QString numeroFilo;
    QString tipologia;
    QString ing;
    QString nome;
};

enum class Forma { Rele, Dimmer, Rgb, ReleNuovo, DimmerNuovo, Virtuale, Messaggi };

struct Ricevente {
    int modulo = 0;
    QString codice;
    int campo = 0;      // the point; for an RGB output its first channel, for messages 0
    int uscita = 0;     // OUT_RX
    QString nome;
    Forma forma = Forma::Rele;
    int righe = 1;      // an RGB output takes three rows
    bool soloEventiBassi = false;  // dimming receivers of the older generation: events 0 to 127
};

struct Comandante {
    QString codice;
    int evento = 0;     // IN_TX
    int campo = 0;      // the point
    QString opzione;
};

struct Oggetto {
    int id = 0;
    QString nome;
    QString tipo;       // "SCENARI" or "PERCORSI"
    int ospite = 0;     // module index
    int ordinale = 0;   // 5 to 8: the host point is campo ordinale + 8
    std::vector<int> riceventi;  // indices into the scenario outputs
};

struct LinkPiano {
    int ricevente = 0;
    int comandante = 0;  // index into the local commanders, or the channel number for the gateway
    bool canale = false;
    int ordine = 0;      // the link's place among those of its receiver (varies the values)
};

struct Piano {
    std::vector<Modulo> moduli;
    std::vector<std::vector<Punto>> punti;  // per module, its named points
    std::map<QString, int> tipologie;
    int righePunti = 0;
    std::vector<Ricevente> riceventi;
    std::vector<Comandante> locali;
    std::vector<Punto> uscite;  // outputs a scenario can switch
    std::vector<Oggetto> oggetti;
    std::vector<Punto> analogici;  // named measuring inputs, in module order
    struct Comparatore {
        int ricevente = 0;  // index into the receivers
        int misura = 0;     // indices into the measuring inputs
        int impostatore = 0;
    };
    std::vector<Comparatore> comparatori;
    std::vector<LinkPiano> link;
    int linkTotali = 0;
    int parole = 0;
    int zone = 0;
};

QString nomePunto(const Modulo& m, const QString& tipologia, int campo, const QString& lettera) {
    const QString dove = m.stanza + QLatin1Char(' ') + QString::number(m.zona) + QLatin1Char('.');
    if (tipologia == QLatin1String("INPUT") && letteraAnalogica(lettera))
        return (lettera == QLatin1String("A") || lettera == QLatin1String("B") ? QStringLiteral("Sonda ") : QStringLiteral("Temperatura ")) +
               dove + QString::number(campo);
    if (tipologia == QLatin1String("INPUT")) return QStringLiteral("Pulsante ") + dove + QString::number(campo);
    if (tipologia == QLatin1String("RGB")) {
        const char* const colori[] = {"Rosso", "Verde", "Blu"};
        return QString::fromLatin1(colori[(campo - 9) % 3]) + QStringLiteral(" led ") + dove + QString::number(campo);
    }
    if (tipologia.startsWith(QLatin1String("DIMMER"))) return QStringLiteral("Dimmer ") + dove + QString::number(campo);
    if (tipologia.startsWith(QLatin1String("RELE"))) return QStringLiteral("Luce ") + dove + QString::number(campo);
    if (tipologia == QLatin1String("SPIA")) return QStringLiteral("Spia ") + dove + QString::number(campo);
    if (tipologia == QLatin1String("MODULATORE")) return QStringLiteral("Modulatore ") + dove + QString::number(campo);
    if (tipologia == QLatin1String("I_VIRT")) return QStringLiteral("Virtuale ") + dove + QString::number(campo);
    if (tipologia == QLatin1String("CALCOLO")) return QStringLiteral("Calcolo ") + dove + QString::number(campo);
    return QString();
}

// Which points of a laid-out module get a name: inputs and outputs 1 to 16, the first virtual
// inputs and calculation points of a newer module. Point 8 of a type-1F module stays unnamed:
// the home window names it after its point 9.
bool daNominare(const Modulo& m, int campo) {
    if (m.tipo == QLatin1String("1F") && campo == 8) return false;
    // A temperature sensor shows its installer one input only.
    if (m.tipo == QLatin1String("50")) return campo == 1;
    return campo <= 16 || (campo >= 33 && campo <= 36) || (campo >= 43 && campo <= 46);
}

// Lays the module out in the store's edit buffer as the module editor would have it at its save.
void componiModulo(const Modulo& m) {
    store::DIMENSIONA_ARRAY_PUNTI(store::kMaxPunti);
    store::MODULO_CORRENTE = m.codice;
    store::TIPO_MODULO = m.tipo;
    store::ESITO_MODULO = QStringLiteral("NUOVO_MODULO");
    store::GENERAZIONE_MODULO.clear();
    store::MODO1_MODULO.clear();
    store::MODO2_MODULO.clear();
    store::SIC_MODULO.clear();
    store::MODO4_MODULO.clear();
    store::MODO5_MODULO.clear();
    store::SET_MODULO = {};
    store::GRUPPI_LOGICA = {};
    store::AZIONE_LOGICA = {};
    store::NOME_LOGICA = {};

    if (m.tipo == QLatin1String("2E")) {
        // As the message-module editor makes it: every point a message, point 255 the advertising text.
        store::NUMERO_PUNTI = kPuntiMessaggi;
        for (int n = 1; n <= kPuntiMessaggi; ++n) {
            const auto i = static_cast<size_t>(n);
            store::CODICE_PUNTI[i] = m.codice;
            store::CAMPO_PUNTI[i] = QString::number(n);
            store::NUMERO_FILO_PUNTI[i] = QString::number(n);
            store::TIPOLOGIA_PUNTI[i] = QStringLiteral("OUT_SERIALE");
            if (n <= kMessaggiNominati) {
                store::NICK_PUNTI[i] = QStringLiteral("Avviso %1 %2").arg(n).arg(m.stanza);
                // Persistence, mode letter, then the text with its colour codes.
                store::TESTO_PUNTI[i] = QStringLiteral("10B\\hAvviso %1 \\d%2 piano %3").arg(n).arg(m.stanza).arg(m.zona);
            }
        }
        store::TESTO_PUNTI[kPuntiMessaggi] = QStringLiteral("10K\\dBenvenuti");
        store::NOME_MODULO = QStringLiteral("Pannello messaggi %1 %2").arg(m.stanza).arg(m.zona);
        store::MODO1_MODULO = QStringLiteral("V");
        return;
    }

    if (!shell::TIPI_PUNTI_DEFAULT(m.tipo)) throw std::logic_error("no default layout for a type of the mix");
    if (m.rgb) {
        shell::OpzioniEditor scelte;
        scelte.Option2 = true;
        shell::SCEGLI_RGB_DIMMER(m.tipo, scelte);
    }
    const bool nuovo = store::GENERAZIONE_MODULO == QLatin1String("NUO");
    store::NOME_MODULO = QStringLiteral("Quadro %1 %2 %3").arg(m.stanza).arg(m.zona).arg(m.codice.left(4));
    for (int campo = 1; campo <= store::NUMERO_PUNTI; ++campo) {
        const auto i = static_cast<size_t>(campo);
        // Card readers (1A) keep the letter of their card inputs, temperature sensors their own.
        if (campo <= 8 && !tipoTra(m.tipo, {"1A", "50"}))
            store::ING_PUNTI[i] = QString::fromLatin1((nuovo ? kLettereNuove : kLettereVecchie)[campo - 1]);
        // Measuring inputs as the module editor's input lists offer them: a temperature sensor
        // reads one of its three kinds, the older input modules take a light and a level probe
        // on their last inputs, some newer relay modules a light probe on input 8.
        if (m.tipo == QLatin1String("50") && campo == 1) store::ING_PUNTI[i] = QString(QLatin1Char("JWX"[m.indice % 3]));
        if (m.tipo == QLatin1String("14") && campo == 8) store::ING_PUNTI[i] = QStringLiteral("A");
        if (m.tipo == QLatin1String("14") && campo == 7 && m.indice % 2 == 0) store::ING_PUNTI[i] = QStringLiteral("B");
        if (m.tipo == QLatin1String("75") && campo == 8 && m.indice % 5 == 0) store::ING_PUNTI[i] = QStringLiteral("A");
        if (daNominare(m, campo)) store::NICK_PUNTI[i] = nomePunto(m, store::TIPOLOGIA_PUNTI[i], campo, store::ING_PUNTI[i]);
    }
    if (m.tipo == QLatin1String("71")) {
        store::USC_PUNTI[9] = QStringLiteral("APRE");
        store::USC_PUNTI[10] = QStringLiteral("CHIUDE");
    }
    // The dimmers' soft-start item in cell ED, which the save stores raised by 128.
    if (buslink::TIPO_DIMMER(m.tipo)) store::SET_MODULO[2] = QStringLiteral("  5ED");
    if (tipoTra(m.tipo, {"11", "12", "75"}) && m.indice % 3 == 0) {
        store::GRUPPI_LOGICA[1] = QStringLiteral("11") + QString(46, QLatin1Char('0'));
        store::AZIONE_LOGICA[1] = QString(16, QLatin1Char('0')) + QLatin1Char('1');
        store::NOME_LOGICA[1] = QStringLiteral("Logica %1 %2").arg(m.stanza).arg(m.zona);
    }
}

// The spread of types over the module numbers: each number goes to the type furthest behind its
// share, so that every part of the building has a mix.
std::vector<Modulo> moduliDelPiano(const OpzioniProgetto& o) {
    const std::vector<TipoNelMix> mix = mixModuli(o);
    std::vector<int> fatti(mix.size(), 0);
    std::vector<Modulo> out;
    for (int i = 0; i < o.moduli; ++i) {
        size_t scelto = 0;
        double ritardo = -1e18;
        for (size_t t = 0; t < mix.size(); ++t) {
            if (fatti[t] >= mix[t].quanti) continue;
            const double r = static_cast<double>(mix[t].quanti) * (i + 1) / o.moduli - fatti[t];
            if (r > ritardo) {
                ritardo = r;
                scelto = t;
            }
        }
        ++fatti[scelto];
        Modulo m;
        m.indice = i;
        m.tipo = mix[scelto].tipo;
        m.rgb = mix[scelto].rgb;
        m.codice = numeroModulo(o.primoNumero + i) + m.tipo;
        m.stanza = QString::fromLatin1(kStanze[i % std::size(kStanze)]);
        m.zona = i / static_cast<int>(std::size(kStanze)) + 1;
        out.push_back(m);
    }
    return out;
}

Forma formaDi(const QString& tipo, const QString& tipologia) {
    if (tipo == QLatin1String("2E")) return Forma::Messaggi;
    if (buslink::TIPO_STRINGHE_ESTESE(tipo)) {
        if (tipologia == QLatin1String("DIMMER_N")) return Forma::DimmerNuovo;
        if (tipologia.startsWith(QLatin1String("I_VIRT"))) return Forma::Virtuale;
        return Forma::ReleNuovo;
    }
    if (tipologia == QLatin1String("RGB")) return Forma::Rgb;
    if (buslink::TIPO_DIMMER(tipo)) return Forma::Dimmer;
    return Forma::Rele;
}

// Kinds the link editor offers as receivers point by point (RGB outputs as one entry).
bool ricevibile(const QString& tipologia) {
    return tipologia.startsWith(QLatin1String("RELE")) || tipologia.startsWith(QLatin1String("DIMMER")) ||
           tipologia.startsWith(QLatin1String("I_VIRT")) || tipologia == QLatin1String("SPIA") ||
           tipologia == QLatin1String("MODULATORE");
}

void pianificaPunti(Piano& p) {
    p.punti.resize(p.moduli.size());
    for (const Modulo& m : p.moduli) {
        componiModulo(m);
        p.righePunti += store::NUMERO_PUNTI;
        for (int campo = 1; campo <= store::NUMERO_PUNTI; ++campo) {
            const auto i = static_cast<size_t>(campo);
            ++p.tipologie[store::TIPOLOGIA_PUNTI[i]];
            if (store::NICK_PUNTI[i].isEmpty()) continue;
            p.punti[static_cast<size_t>(m.indice)].push_back(
                {m.indice, campo, store::NUMERO_FILO_PUNTI[i], store::TIPOLOGIA_PUNTI[i], store::ING_PUNTI[i], store::NICK_PUNTI[i]});
        }
    }
}

void pianificaOggetti(Piano& p, const OpzioniProgetto& o) {
    const int voluti = o.oggettiWizard >= 0 ? o.oggettiWizard : o.moduliPerOggettoWizard > 0 ? o.moduli / o.moduliPerOggettoWizard : 0;
    if (voluti == 0) return;
    // Hosts: modules with outputs 13 to 16 that the wizard may take a point of.
    std::vector<int> ospiti;
    for (const Modulo& m : p.moduli)
        if (tipoTra(m.tipo, {"11", "12", "15", "48", "49", "75", "71"})) ospiti.push_back(m.indice);
    for (const auto& punti : p.punti)
        for (const Punto& pt : punti)
            if (pt.campo >= 9 && pt.campo <= 16 && tipoTra(pt.tipologia, {"RELE", "DIMMER", "DIMMER_N"})) p.uscite.push_back(pt);
    if (ospiti.empty() || p.uscite.empty())
        throw OpzioniNonValide("the project has no module that can host a scenario, or no output for one");
    if (voluti > 4 * static_cast<int>(ospiti.size()))
        throw OpzioniNonValide("more wizard objects than host points");
    const int n = static_cast<int>(ospiti.size());
    for (int w = 0; w < voluti; ++w) {
        Oggetto ob;
        ob.id = w + 1;
        ob.tipo = w % 3 == 2 ? QStringLiteral("PERCORSI") : QStringLiteral("SCENARI");
        ob.nome = (w % 3 == 2 ? QStringLiteral("Percorso %1") : QStringLiteral("Scenario %1")).arg(w + 1);
        // Spread over the building while there are enough hosts; then their further points.
        if (voluti <= n) {
            ob.ospite = ospiti[static_cast<size_t>(w * n / voluti)];
            ob.ordinale = 5;
        } else {
            ob.ospite = ospiti[static_cast<size_t>(w % n)];
            ob.ordinale = 5 + w / n;
        }
        const int quante = std::min<int>(4, static_cast<int>(p.uscite.size()));
        for (int j = 0; j < quante; ++j) ob.riceventi.push_back((w * 11 + j) % static_cast<int>(p.uscite.size()));
        p.oggetti.push_back(ob);
    }
}

bool ospitaOggetto(const Piano& p, int modulo, int campo) {
    for (const Oggetto& ob : p.oggetti)
        if (ob.ospite == modulo && ob.ordinale + 8 == campo) return true;
    return false;
}

void pianificaEstremi(Piano& p) {
    for (const Modulo& m : p.moduli) {
        const auto& punti = p.punti[static_cast<size_t>(m.indice)];
        if (m.tipo == QLatin1String("2E")) {
            // The module's messages are one receiver (output 0); its "message active" event commands.
            p.riceventi.push_back({m.indice, m.codice, 0, 0, QStringLiteral("MESSAGGI"), Forma::Messaggi, 1, false});
            p.locali.push_back({m.codice, 1, 1, QStringLiteral("E")});
            continue;
        }
        const bool bassi = buslink::TIPO_DIMMER(m.tipo);
        for (const Punto& pt : punti) {
            if (pt.campo <= 8 && pt.tipologia == QLatin1String("INPUT") && letteraAnalogica(pt.ing)) {
                // A measured value drives no ordinary link: it feeds the comparators.
                p.analogici.push_back(pt);
            } else if (pt.campo <= 8) {
                const QString lettera = m.tipo == QLatin1String("1A") ? QStringLiteral("TG") : pt.ing.left(1);
                p.locali.push_back({m.codice, pt.campo, pt.campo, lettera});
            } else if (pt.tipologia == QLatin1String("CALCOLO")) {
                p.locali.push_back({m.codice, static_cast<int>(conversions::VALORE_NUMERICO(pt.numeroFilo)) + 124, pt.campo,
                                    QStringLiteral("A")});
            } else if (pt.tipologia == QLatin1String("RGB")) {
                if (pt.campo == 9)
                    p.riceventi.push_back({m.indice, m.codice, 9, 1, pt.nome, Forma::Rgb, 3, bassi});
            } else if (ricevibile(pt.tipologia) && !ospitaOggetto(p, m.indice, pt.campo)) {
                p.riceventi.push_back({m.indice, m.codice, pt.campo, pt.campo - 8, pt.nome, formaDi(m.tipo, pt.tipologia), 1, bassi});
            }
        }
    }
}

// Each receiver takes its links in turn: mostly from the commanders of its own module and the
// next ones, some from gateway channels. A receiver never gets two links from one
// commander, and a dimming receiver of the older generation only events its string can carry.
void pianificaLink(Piano& p, int voluti, int diOggetti) {
    std::vector<int> primoLocale(p.moduli.size() + 1, 0);
    {
        size_t c = 0;
        for (size_t m = 0; m < p.moduli.size(); ++m) {
            while (c < p.locali.size() && p.locali[c].codice.left(4) < p.moduli[m].codice.left(4)) ++c;
            primoLocale[m] = static_cast<int>(c);
        }
        primoLocale[p.moduli.size()] = static_cast<int>(p.locali.size());
    }
    struct Stato {
        int posLocale = 0, vistiLocali = 0, posCanale = 0, vistiCanali = 0, dati = 0;
        bool finito = false;
    };
    const int nLocali = static_cast<int>(p.locali.size());
    std::vector<Stato> stati(p.riceventi.size());
    for (size_t r = 0, ordinale = 0; r < p.riceventi.size(); ++r) {
        // The receivers of a module start on different commanders of that module.
        const size_t m = static_cast<size_t>(p.riceventi[r].modulo);
        ordinale = r > 0 && p.riceventi[r - 1].modulo == p.riceventi[r].modulo ? ordinale + 1 : 0;
        const int propri = std::max(1, primoLocale[m + 1] - primoLocale[m]);
        if (nLocali > 0) stati[r].posLocale = (primoLocale[m] + static_cast<int>(ordinale) % propri) % nLocali;
        stati[r].posCanale = static_cast<int>((r * 37) % links::kCanaliVgw);
    }
    auto prossimo = [&](size_t r, LinkPiano& l) {
        Stato& s = stati[r];
        const Ricevente& rx = p.riceventi[r];
        auto daLocale = [&]() {
            while (s.vistiLocali < nLocali) {
                const int c = s.posLocale;
                s.posLocale = (s.posLocale + 1) % nLocali;
                ++s.vistiLocali;
                if (rx.soloEventiBassi && p.locali[static_cast<size_t>(c)].evento > 127) continue;
                l = {static_cast<int>(r), c, false, s.dati};
                return true;
            }
            return false;
        };
        auto daCanale = [&]() {
            while (s.vistiCanali < links::kCanaliVgw) {
                const int n = s.posCanale + 1;
                s.posCanale = (s.posCanale + 1) % links::kCanaliVgw;
                ++s.vistiCanali;
                if (rx.soloEventiBassi && n > 127) continue;
                l = {static_cast<int>(r), n, true, s.dati};
                return true;
            }
            return false;
        };
        // About one link in six from a gateway channel.
        const bool preso = (r + static_cast<size_t>(s.dati)) % 6 == 5 ? (daCanale() || daLocale()) : (daLocale() || daCanale());
        if (!preso) s.finito = true;
        else ++s.dati;
        return preso;
    };
    int righe = 0;
    bool avanzato = true;
    while (righe < voluti && avanzato) {
        avanzato = false;
        for (size_t r = 0; r < p.riceventi.size() && righe < voluti; ++r) {
            if (stati[r].finito || righe + p.riceventi[r].righe > voluti) continue;
            LinkPiano l;
            if (!prossimo(r, l)) continue;
            p.link.push_back(l);
            righe += p.riceventi[r].righe;
            avanzato = true;
        }
    }
    if (righe < voluti)
        throw OpzioniNonValide(QStringLiteral("more links (%1) than the project's pairs of points can take (%2)")
                                   .arg(voluti + diOggetti).arg(righe + diOggetti).toStdString());
}

// A few comparators: an output of an older relay module each, switched by comparing one measuring input with
// the level another one sets. Fewer when the project has fewer such outputs, fewer than two
// measuring inputs, or fewer links to give (each comparator is two rows).
void pianificaComparatori(Piano& p, const OpzioniProgetto& o, int linkLiberi) {
    std::vector<int> rele;
    for (size_t r = 0; r < p.riceventi.size(); ++r)
        if (p.riceventi[r].forma == Forma::Rele &&
            tipoTra(p.moduli[static_cast<size_t>(p.riceventi[r].modulo)].tipo, {"11", "12", "15", "48", "49"}))
            rele.push_back(static_cast<int>(r));
    const int analogici = static_cast<int>(p.analogici.size());
    if (analogici < 2) return;
    const int n = std::min({o.moduli / kModuliPerComparatore, static_cast<int>(rele.size()), linkLiberi / 2});
    for (int j = 0; j < n; ++j)
        p.comparatori.push_back({rele[static_cast<size_t>(j) * rele.size() / static_cast<size_t>(n)], (2 * j) % analogici,
                                 (2 * j + 1) % analogici});
}

Piano pianifica(const OpzioniProgetto& o) {
    if (o.moduli < 1) throw OpzioniNonValide("a project needs at least one module");
    if (o.primoNumero < kPrimoNumero) throw OpzioniNonValide("module numbers start at 0051");
    if (o.moduli > 0xFFFF - o.primoNumero) throw OpzioniNonValide("more modules than module numbers");
    if (o.linkPerModulo < 0 || o.parolePerModulo < 0 || o.moduliPerOggettoWizard < 0 || o.moduliPerZona < 0 ||
        o.moduliPerGruppoFasi < 0)
        throw OpzioniNonValide("counts cannot be negative");
    if (o.percentualeDaProgrammare < 0 || o.percentualeDaProgrammare > 100)
        throw OpzioniNonValide("the share of modules to program is a percentage, 0 to 100");
    const qint64 link = static_cast<qint64>(o.moduli) * o.linkPerModulo;
    if (link > kLimite16) throw OpzioniNonValide("more links than the link store numbers (32767)");
    const qint64 parole = static_cast<qint64>(o.moduli) * o.parolePerModulo;
    if (parole > 5000) throw OpzioniNonValide("more words than the vocabulary holds (5000)");

    Piano p;
    p.moduli = moduliDelPiano(o);
    pianificaPunti(p);
    if (p.righePunti + links::kCanaliVgw > kLimite16)
        throw OpzioniNonValide(QStringLiteral("%1 point rows: more than the store numbers (32767)").arg(p.righePunti + links::kCanaliVgw).toStdString());
    pianificaOggetti(p, o);
    p.linkTotali = static_cast<int>(link);
    int diOggetti = 0;
    for (const Oggetto& ob : p.oggetti) diOggetti += static_cast<int>(ob.riceventi.size());
    if (diOggetti > link) throw OpzioniNonValide("fewer links than the wizard objects make");
    pianificaEstremi(p);
    pianificaComparatori(p, o, static_cast<int>(link) - diOggetti);
    const int diComparatori = 2 * static_cast<int>(p.comparatori.size());
    pianificaLink(p, static_cast<int>(link) - diOggetti - diComparatori, diOggetti + diComparatori);
    p.parole = static_cast<int>(parole);
    if (o.comandiVocali < 0) throw OpzioniNonValide("counts cannot be negative");
    int uscite = 0;
    for (const char* t : {"RELE", "RELEV", "DIMMER", "RGB"}) {
        const auto it = p.tipologie.find(QString::fromLatin1(t));
        if (it != p.tipologie.end()) uscite += it->second;
    }
    if (o.comandiVocali > uscite)
        throw OpzioniNonValide(QStringLiteral("%1 voice commands: the project has %2 outputs").arg(o.comandiVocali).arg(uscite).toStdString());
    p.zone = o.moduliPerZona > 0 ? o.moduli / o.moduliPerZona : 0;
    return p;
}

// ---- Writing -----------------------------------------------------------------------------------

// The values every link starts from, as the editors reset them.
void linkAzzerato() {
    links::azzera_per_link();
    links::LINK_SELEZIONE.clear();
    for (QString* f : {&links::LINK_ON, &links::LINK_OFF, &links::LINK_TEMPO_ON1, &links::LINK_TEMPO_ON2,
                       &links::LINK_TEMPO_OFF1, &links::LINK_TEMPO_OFF2, &links::LINK_TEMPO_ASP1, &links::LINK_TEMPO_ASP2,
                       &links::LINK_TEMPO_ON1_LETTO, &links::LINK_TEMPO_ON2_LETTO, &links::LINK_TEMPO_OFF1_LETTO,
                       &links::LINK_TEMPO_OFF2_LETTO, &links::LINK_TEMPO_ASP1_LETTO, &links::LINK_TEMPO_ASP2_LETTO})
        *f = QStringLiteral("0");
}

void tempoAttivazione(int alto, int basso) {
    links::LINK_TEMPO_ON1 = links::LINK_TEMPO_ON1_LETTO = QString::number(alto);
    links::LINK_TEMPO_ON2 = links::LINK_TEMPO_ON2_LETTO = QString::number(basso);
}

void aggiungi(const QString& numeroWizard, const QString& opzioneWizard) {
    QString n = numeroWizard, o = opzioneWizard;
    links::AGGIUNGI_LINK(n, o);
}

// The link of the plan into the current-link record, in the shape the link editor gives it for
// the receiver's kind, and into the store.
void scriviLink(const Piano& p, const LinkPiano& l, const QHash<QString, int>& idPunti) {
    const Ricevente& rx = p.riceventi[static_cast<size_t>(l.ricevente)];
    Comandante tx;
    if (l.canale) tx = {QStringLiteral("FFFEFF"), l.comandante, l.comandante, QStringLiteral("C")};
    else tx = p.locali[static_cast<size_t>(l.comandante)];
    const int k = l.ordine;

    linkAzzerato();
    links::LINK_IDENTIFICATIVO_TX = tx.codice + QLatin1Char('/') + QString::number(tx.evento);
    links::LINK_IN_TX = QString::number(tx.evento);
    links::LINK_OPZIONE = tx.opzione;
    links::LINK_NOTEE = QString::number(idPunti.value(tx.codice + QLatin1Char('/') + QString::number(tx.campo)));
    links::LINK_NOME_VOCALE = rx.nome;
    links::LINK_IDENTIFICATIVO_RX = rx.codice + QLatin1Char('/') + QString::number(rx.uscita);
    links::LINK_OUT_RX = QString::number(rx.uscita);
    links::LINK_ON = QStringLiteral("251");
    links::LINK_OFF = QStringLiteral("8");
    // Ways of the relay links; the older modules also take a retriggerable time. Every tenth link
    // makes its receiver send an event when it switches on.
    const bool nuovo = rx.forma == Forma::ReleNuovo;
    const QString modi[] = {QStringLiteral("000000001"), nuovo ? QStringLiteral("000000002") : QStringLiteral("000000102"),
                            QStringLiteral("000000003"), QStringLiteral("000000011")};
    QString modo = modi[k % 4];
    if (k % 10 == 0) modo[4] = QLatin1Char('1');

    switch (rx.forma) {
    case Forma::Rele:
        links::LINK_MODO = modo;
        if (k % 3 == 1) tempoAttivazione(0, 30);
        break;
    case Forma::Dimmer:
        links::LINK_MODO = QStringLiteral("010000004");
        links::LINK_STGIU = links::LINK_STSU = QStringLiteral("5");
        links::LINK_TGIU = links::LINK_TSU = QStringLiteral("10");
        links::LINK_MODO_COL = QStringLiteral("00000001");
        links::LINK_VACC = QString::number(100 + (k * 37) % 156);
        links::LINK_VSPE = links::LINK_VPART = QStringLiteral("0");
        break;
    case Forma::Rgb: {
        // Three rows, one per colour channel, one right after the other.
        links::SCRITTURA_UNICA([&] {
            const int livelli[] = {255, 128, 0};
            for (int c = 0; c < 3; ++c) {
                links::LINK_IDENTIFICATIVO_RX = rx.codice + QLatin1Char('/') + QString::number(rx.uscita + c);
                links::LINK_OUT_RX = QString::number(rx.uscita + c);
                links::LINK_MODO = QStringLiteral("010000005");
                links::LINK_MODO_COL = QStringLiteral("00000000");
                links::LINK_STGIU = links::LINK_STSU = links::LINK_TGIU = links::LINK_TSU = QStringLiteral("0");
                links::LINK_VACC = QString::number((livelli[c] + k * 17) % 256);
                links::LINK_VSPE = links::LINK_VPART = QStringLiteral("0");
                aggiungi(QStringLiteral("0"), QString());
            }
        });
        return;
    }
    case Forma::ReleNuovo:
        links::LINK_MODO = modo;
        links::LINK_SETTIMANA = QStringLiteral("11100000");
        links::LINK_ORA = QStringLiteral("0");
        links::LINK_SPEC_9 = links::LINK_SPEC_10 = QStringLiteral("0");
        if (k % 3 == 1) tempoAttivazione(1, 34);
        break;
    case Forma::DimmerNuovo:
        links::LINK_MODO = QStringLiteral("000000002A");
        links::LINK_SETTIMANA = QStringLiteral("11100000");
        links::LINK_ORA = QStringLiteral("0");
        links::LINK_STGIU = links::LINK_STSU = links::LINK_TGIU = links::LINK_TSU = QStringLiteral("0");
        links::LINK_MODO_COL = QStringLiteral("251");
        links::LINK_VACC = QStringLiteral("9");
        links::LINK_VSPE = links::LINK_VPART = QStringLiteral("0");
        links::LINK_SPEC_9 = links::LINK_SPEC_10 = QStringLiteral("0");
        break;
    case Forma::Virtuale:
        links::LINK_MODO = QStringLiteral("000000002");
        links::LINK_SETTIMANA = QStringLiteral("00000101");
        links::LINK_GIORNO = QStringLiteral("005");
        links::LINK_ORA = QStringLiteral("0");
        links::LINK_SPEC_9 = links::LINK_SPEC_10 = QStringLiteral("0");
        break;
    case Forma::Messaggi: {
        // Two of the module's named messages, as the message lists tick them.
        links::LINK_MODO = QStringLiteral("000000001");
        QString dato = conversions::DECIMALE_A_HEX2(QString::number(1 + k % kMessaggiNominati)) +
                       conversions::DECIMALE_A_HEX2(QString::number(1 + (k + 7) % kMessaggiNominati));
        links::LINK_DATO13 = dato + QString(22 - dato.size(), QLatin1Char('0'));
        break;
    }
    }
    aggiungi(QStringLiteral("0"), QString());
}

// A comparator as the link editor saves it (its way "COMP"): the measuring input's row and the
// level setter's row, one change, by the editor's own save.
void scriviComparatore(const Piano& p, const Piano::Comparatore& c, const QHash<QString, int>& idPunti) {
    const Ricevente& rx = p.riceventi[static_cast<size_t>(c.ricevente)];
    const Punto& misura = p.analogici[static_cast<size_t>(c.misura)];
    const Punto& impostatore = p.analogici[static_cast<size_t>(c.impostatore)];
    const QString codiceMisura = p.moduli[static_cast<size_t>(misura.modulo)].codice;
    const QString codiceImpostatore = p.moduli[static_cast<size_t>(impostatore.modulo)].codice;
    linkAzzerato();
    links::LINK_IDENTIFICATIVO_RX = rx.codice + QLatin1Char('/') + QString::number(rx.uscita);
    links::LINK_OUT_RX = QString::number(rx.uscita);
    links::LINK_IN_TX = misura.numeroFilo;
    links::LINK_IDENTIFICATIVO_TX = codiceMisura + QLatin1Char('/') + misura.numeroFilo;
    links::LINK_OPZIONE = misura.ing;
    links::LINK_NOME_VOCALE = rx.nome;
    links::LINK_MODO = QStringLiteral("000000003");
    linkeditor::ID_TRASMITTENTE = QString::number(idPunti.value(codiceMisura + QLatin1Char('/') + QString::number(misura.campo)));
    links::LINK_NOTEE_LETTO =
        QString::number(idPunti.value(codiceImpostatore + QLatin1Char('/') + QString::number(impostatore.campo)));
    if (linkeditor::SALVA_COMPARATORE() != linkeditor::EsitoComparatore::Salvato)
        throw std::runtime_error("a comparator of the project was not saved");
}

// The links of a scenario or path, as its wizard writes them: commanded by the host point's
// event, one "ON" link per output with a delay and a maximum time.
void scriviOggetto(const Piano& p, const Oggetto& ob) {
    const Modulo& ospite = p.moduli[static_cast<size_t>(ob.ospite)];
    for (int j : ob.riceventi) {
        const Punto& u = p.uscite[static_cast<size_t>(j)];
        const Modulo& m = p.moduli[static_cast<size_t>(u.modulo)];
        linkAzzerato();
        links::LINK_IN_TX = QString::number(ob.ordinale + 16);
        links::LINK_IDENTIFICATIVO_TX = ospite.codice + QLatin1Char('/') + links::LINK_IN_TX;
        links::LINK_OUT_RX = u.numeroFilo;
        links::LINK_IDENTIFICATIVO_RX = m.codice + QLatin1Char('/') + u.numeroFilo;
        links::LINK_OPZIONE = QStringLiteral("E");
        links::LINK_ON = QStringLiteral("251");
        links::LINK_OFF = QStringLiteral("8");
        links::LINK_MODO_COL = QStringLiteral("251");
        links::LINK_VACC = QStringLiteral("9");
        for (QString* f : {&links::LINK_STGIU, &links::LINK_STSU, &links::LINK_TGIU, &links::LINK_TSU, &links::LINK_VSPE,
                           &links::LINK_VPART})
            *f = QStringLiteral("0");
        const bool dimmerNuovo = tipoTra(m.tipo, {"65", "67", "68", "69"});
        if (buslink::TIPO_STRINGHE_ESTESE(m.tipo)) {
            links::LINK_MODO = dimmerNuovo ? QStringLiteral("000000002A") : QStringLiteral("000000002");
            links::LINK_SETTIMANA = QStringLiteral("11100000");
            tempoAttivazione(1, 34);  // 60 seconds, in the newer form
        } else {
            links::LINK_MODO = QStringLiteral("000000102");
            tempoAttivazione(0, 60);  // 60 seconds, in the older form
        }
        aggiungi(QString::number(ob.id), QStringLiteral("2"));
    }
}

// What the later phases of a programming run send, in the rows as the editors store them: one
// group per `moduliPerGruppoFasi` modules, numbered after the mix, and one LAN interface module.
void aggiungiFasi(const Piano& p, const OpzioniProgetto& o) {
    if (o.moduliPerGruppoFasi <= 0) return;
    platform::Database& db = store::DB_PROGETTO;
    int numero = o.primoNumero + o.moduli;
    // Each module on an insertion number of its own, after every one in use, as the module save
    // numbers them; its points, when it has any, carry that number.
    qint64 nIns = 0;
    const auto nuovoModulo = [&](const char* tipo, const QString& nome, const QString& modo1, const QString& modo2) {
        const QString codice = QStringLiteral("%1").arg(numero++, 4, 16, QLatin1Char('0')).toUpper() + QString::fromLatin1(tipo);
        auto rs = db.OpenRecordset(QStringLiteral("SELECT CAST(max(COALESCE((SELECT max(0 + n_ins) FROM nick), 0), "
                                                  "COALESCE((SELECT max(0 + ID) FROM attive), 0)) + 1 AS INTEGER)"));
        nIns = rs->Fields(0).toString().toLongLong();
        db.Execute(QStringLiteral("INSERT INTO attive (ID, Codice, nome, MODO1, MODO2, Modificato) VALUES (?, ?, ?, ?, ?, 'Pg')"),
                   {nIns, codice, nome, modo1, modo2});
        return codice;
    };
    const auto punto = [&](const QString& codice, int campo, const QString& tipologia, const QString& spec) {
        db.Execute(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, numero_filo, tipologia, Spec) "
                                  "VALUES ((SELECT COALESCE(MAX(ID), 0) + 1 FROM nick), ?, ?, ?, ?, ?, ?)"),
                   {nIns, codice, QString::number(campo), QString::number(campo), tipologia, spec});
    };
    std::vector<const Ricevente*> rele;
    for (const Ricevente& r : p.riceventi)
        if (r.forma == Forma::Rele) rele.push_back(&r);
    if (rele.empty()) throw OpzioniNonValide("the phase-rich project needs relay outputs for its touch pads");

    nuovoModulo("2E", QStringLiteral("SLAVE"), QString(), QString());
    const int gruppi = o.moduli / o.moduliPerGruppoFasi;
    for (int g = 0; g < gruppi; ++g) {
        // A touch pad with its gesture setting, commanding a relay output.
        const QString touch = nuovoModulo("2A", QStringLiteral("Touch %1").arg(g + 1), QString(), QStringLiteral("00000000000F"));
        const Ricevente& rx = *rele[static_cast<size_t>(g) * rele.size() / static_cast<size_t>(gruppi)];
        db.Execute(QStringLiteral("INSERT INTO associazioni (ID, PROG, identificativoRX, identificativoTX, IN_TX, opzione, PROG1) "
                                  "VALUES ((SELECT COALESCE(MAX(ID), 0) + 1 FROM associazioni), 'Pg', ?, ?, '1', 'd', ?)"),
                   {rx.codice + QLatin1Char('/') + QString::number(rx.campo), touch + QStringLiteral("/1"),
                    rx.codice.left(4) + QStringLiteral("%1").arg(rx.uscita, 2, 16, QLatin1Char('0')).toUpper() + QStringLiteral("1A") +
                        touch.left(4) + QStringLiteral("0000000000FB0900000000")});
        // A DALI module with sixteen channels.
        const QString dali = nuovoModulo("60", QStringLiteral("Dali %1").arg(g + 1), QString(), QString());
        for (int c = 1; c <= 16; ++c) punto(dali, c, QStringLiteral("DALI"), QString::number(c));
    }
    nuovoModulo("28", QStringLiteral("LAN"), QString(), QString());

    // Card codes on the card readers' points, and their reader mode.
    db.Execute(QStringLiteral("UPDATE nick SET testo = ? || substr('0123456789', 1 + (0 + campo) % 10, 1) || ? "
                              "WHERE substr(codice, 5, 2) = '1A' AND 0 + campo <= 8"),
               {QStringLiteral("12345"), QStringLiteral("0C0D0E")});
    db.Execute(QStringLiteral("UPDATE attive SET MODO1 = 'G' WHERE substr(Codice, 5, 2) = '1A'"));
    // Settings, safety and clone words of the older relay modules, interlocks on their outputs.
    db.Execute(QStringLiteral("UPDATE attive SET SET1 = ?, SET2 = ?, SIC = '01', ID_clone = '3' WHERE substr(Codice, 5, 2) = '12'"),
               {QStringLiteral("  1A0"), QStringLiteral("  7A2")});
    db.Execute(QStringLiteral("UPDATE nick SET reciproci = '1000000042', S1 = ? WHERE substr(codice, 5, 2) = '12' AND 0 + campo = 9"),
               {QStringLiteral("  3B0")});
    // The input configuration of the newer modules' first inputs.
    db.Execute(QStringLiteral("UPDATE nick SET S1 = '1', S2 = '2', S3 = '3', S4 = '4', S5 = '5', S6 = '6' "
                              "WHERE Ris = 'N' AND tipologia = 'INPUT' AND 0 + campo <= 2"));
}

void cancellaCartella(const QString& cartella) {
    if (!cartella.isEmpty()) QDir(cartella).removeRecursively();
}

void scrivi(const Piano& p, const OpzioniProgetto& o) {
    platform::Database& db = store::DB_PROGETTO;
    store::APRI_DATABASE(QString());
    // Nothing measured depends on the generation reaching the disk step by step; the file is
    // whole when it is closed.
    db.Execute(QStringLiteral("PRAGMA synchronous = OFF"));
    links::CONTROLLA_PRESENZA_VGW();

    for (const Modulo& m : p.moduli) {
        componiModulo(m);
        if (!project::AGGIUNGI_MODIFICA_MODULO(m.codice)) throw std::runtime_error("a module of the project was not saved");
    }

    QHash<QString, int> idPunti;
    {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT ID, codice, campo FROM nick"));
        for (; !rs->Eof(); rs->MoveNext())
            idPunti.insert(rs->Fields(QStringLiteral("codice")).toString() + QLatin1Char('/') + rs->Fields(QStringLiteral("campo")).toString(),
                           rs->Fields(QStringLiteral("ID")).toString().toInt());
    }

    db.Transaction([&] {
        for (const Oggetto& ob : p.oggetti) {
            const Modulo& ospite = p.moduli[static_cast<size_t>(ob.ospite)];
            // As the wizard stores a new object (numbered one past the highest, as planned) and
            // gives its host point the object's name and number.
            links::WIZZ_ALLOCATO = ospite.codice;
            links::WIZZ_RIS2 = QString::number(ob.ordinale);
            links::ADD_wizz(ob.nome, ob.tipo);
            if (links::LINK_NUM_WIZARD != QString::number(ob.id)) throw std::runtime_error("a wizard object took another number");
            links::MODIFICA_nick_per_wizz(ospite.codice, QString::number(ob.ordinale + 8), ob.nome, ob.nome);
            scriviOggetto(p, ob);
        }
        for (const LinkPiano& l : p.link) scriviLink(p, l, idPunti);
        for (const Piano::Comparatore& c : p.comparatori) scriviComparatore(p, c, idPunti);
        // No point stays chosen in the link editor's state.
        linkeditor::ID_TRASMITTENTE.clear();
        links::LINK_NOTEE_LETTO.clear();
        aggiungiFasi(p, o);

        for (int z = 1; z <= p.zone; ++z)
            links::Salva_zona(QStringLiteral("Zona %1 %2").arg(QString::fromLatin1(kStanze[(z - 1) % std::size(kStanze)])).arg(z),
                              QString::number(z));

        // Half of the project's words customise base words, the other half are its own.
        for (int w = 1; w <= p.parole; ++w) {
            const bool personale = w % 2 == 0;
            db.Execute(QStringLiteral("INSERT INTO VOCABOLARIO VALUES (?, ?, 'luogo', ?, '', '', '', '')"),
                       {personale ? 0 : w, personale ? QStringLiteral("stanza %1").arg(w) : QStringLiteral("parola%1").arg(w),
                        QStringLiteral("oggetto")});
        }

        // Voice commands on the first named outputs, as the voice names window stores them
        // (events in their three characters).
        if (o.comandiVocali > 0)
            db.Execute(QStringLiteral("UPDATE nick SET nome_vocale = 'accendi ' || lower(nick), eventi_on = substr((ID % 200) || '   ', 1, 3), "
                                      "eventi_off = '   ', tempi = (ID % 25) WHERE ID IN (SELECT ID FROM nick WHERE nick <> '' AND "
                                      "tipologia IN ('RELE', 'RELEV', 'DIMMER', 'RGB') AND substr(codice, 5) NOT LIKE 'FF' "
                                      "ORDER BY ID LIMIT ?)"),
                       {o.comandiVocali});

        // As after a complete programming run and some changes since: only a share of the
        // modules, with the links they receive and their logic, still to be programmed.
        for (const Modulo& m : p.moduli) {
            if ((m.indice * 37) % 100 < o.percentualeDaProgrammare) continue;
            db.Execute(QStringLiteral("UPDATE attive SET Modificato = '' WHERE Codice = ?"), {m.codice});
            db.Execute(QStringLiteral("UPDATE logiche_HW SET PROG = '' WHERE Codice = ?"), {m.codice});
            db.Execute(QStringLiteral("UPDATE associazioni SET PROG = '' WHERE identificativoRX >= ? AND identificativoRX < ?"),
                       {m.codice + QLatin1Char('/'), m.codice + QLatin1Char('0')});
        }
    });

    // What the home window does at every load.
    store::POWERLINE();
    store::CHIUDI_DATABASE();

    std::vector<QStringList> pacco;
    pacco.reserve(static_cast<size_t>(p.parole));
    for (int w = 1; w <= p.parole; ++w) pacco.push_back({QString::number(w), QStringLiteral("parola%1").arg(w), QStringLiteral("luogo")});
    testsupport::writeBasePack(pacco);
}

} // namespace

std::vector<TipoNelMix> mixModuli(const OpzioniProgetto& o) {
    std::vector<TipoNelMix> mix;
    const int moduli = std::max(o.moduli, 0);
    const int unoF = moduli >= 2 ? 1 : 0;
    int altri = 0;
    for (const Quota& q : kQuote) {
        const int n = q.per50 * moduli / 50;
        altri += n;
        mix.push_back({QString::fromLatin1(q.tipo), q.rgb, n});
    }
    mix.insert(mix.begin(), TipoNelMix{QStringLiteral("11"), false, moduli - altri - unoF});
    mix.push_back({QStringLiteral("1F"), false, unoF});
    return mix;
}

QString ProgettoGenerato::descrizione() const {
    const QLocale en(QLocale::English);
    return QStringLiteral("%1 modules, %2 points, %3 links, %4 words")
        .arg(en.toString(moduli), en.toString(punti), en.toString(link), en.toString(parole));
}

ProgettoGenerato creaProgetto(const QString& nome, const OpzioniProgetto& opzioni) {
    const Piano piano = pianifica(opzioni);

    QDir().mkpath(platform::progettiDir());
    QDir().mkpath(platform::datiDir());
    store::NOME_PROGETTO = nome;
    if (nome.isEmpty() || !store::CREO_PROGETTO_NUOVO2())
        throw std::runtime_error(("the project could not be made (a folder of that name exists?): " + nome).toStdString());
    const QString cartella = store::CARTELLA_PROGETTO;
    try {
        scrivi(piano, opzioni);
    } catch (const links::LinkRefused& e) {
        store::CHIUDI_DATABASE();
        cancellaCartella(cartella);
        throw std::runtime_error(("a link of the project was refused: " + e.text()).toStdString());
    } catch (...) {
        store::CHIUDI_DATABASE();
        cancellaCartella(cartella);
        throw;
    }

    ProgettoGenerato g;
    g.file = cartella + QLatin1Char('/') + nome + QStringLiteral(".KRJ");
    g.moduli = static_cast<int>(piano.moduli.size());
    g.punti = piano.righePunti;
    g.link = piano.linkTotali;
    g.parole = piano.parole;
    g.oggettiWizard = static_cast<int>(piano.oggetti.size());
    g.zone = piano.zone;
    g.comparatori = static_cast<int>(piano.comparatori.size());
    g.puntiPerTipologia = piano.tipologie;
    g.comandiVocali = opzioni.comandiVocali;
    if (opzioni.moduliPerGruppoFasi > 0) {
        const int gruppi = opzioni.moduli / opzioni.moduliPerGruppoFasi;
        g.moduli += 2 * gruppi + 2;
        g.punti += 16 * gruppi;
        g.link += gruppi;
        g.puntiPerTipologia[QStringLiteral("DALI")] += 16 * gruppi;
    }
    return g;
}

} // namespace benchsupport
