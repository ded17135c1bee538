/*
 * Provides the widget-free logic of the module options: button captions and the preselected choice
 * by module type, the seven-box option word of type 99 and its O.K., editing of the card-code
 * lists of the card readers, and the zone picker. The state lives in the store buffers
 * (MODO1_MODULO, TIPOLOGIA_PUNTI, SET_MODULO, PROJ_PUNTI) and in the zone table of links, which
 * these functions read and write directly. OK_OPZIONI_99 also updates the loaded copies in
 * PannelloParametri's row 6, so a repeated O.K. does not rewrite an unchanged item.
 */
#include "moduleeditor/panel_options.h"

#include "buslink/setting_items.h"
#include "conversions/conversions.h"
#include "links/zones.h"
#include "moduleeditor/catalogue.h"
#include "shell/key_filters.h"
#include "store/module_buffer.h"
#include "store/texts.h"
#include "store/texts_extra.h"

#include <cmath>

namespace moduleeditor {

namespace {

// Only values above 0 and below 100000 count; everything else becomes 0. The rest round to
// nearest, so 12.6 gives 13 and 0.3 gives 0.
int valore(const QString& testo) {
    const double v = conversions::VALORE_NUMERICO(testo);
    return v > 0 && v < 100000 ? static_cast<int>(std::nearbyint(v)) : 0;
}

} // namespace

OpzioniTipo DEFOULT_OPZIONI(const QString& t) {
    const auto tipo = [&t](std::initializer_list<const char*> tipi) { return TIPO_TRA(t, tipi); };
    OpzioniTipo o;
    const QString modo = store::MODO1_MODULO;
    // Fills captions from element 1 upwards and shows those elements; any element not named stays
    // hidden with an empty caption.
    auto mostra = [&](std::initializer_list<QString> d) {
        int i = 1;
        for (const QString& t : d) {
            o.didascalie[static_cast<size_t>(i)] = t;
            o.visibili[static_cast<size_t>(i)] = true;
            ++i;
        }
    };
    if (tipo({"1A"})) {
        mostra({QStringLiteral("LETTORE SLAVE  ( la prima parola del nik deve essere  SLAVE )"), QStringLiteral("MODO FARM"),
                QStringLiteral("ACCETTA TUTTE LE SCHEDE"), QStringLiteral("MODO GENERICO")});
        // "S", "F", "T" and "G" pick buttons 1 to 4 in that order. An empty or unknown mode leaves
        // scelta at 0, with no button chosen.
        o.scelta = modo == QLatin1String("G") ? 4 : modo == QLatin1String("S") ? 1 : modo == QLatin1String("F") ? 2 : modo == QLatin1String("T") ? 3 : 0;
    } else if (tipo({"0C"})) {
        mostra({QStringLiteral("Master"), QStringLiteral("Slave")});
        o.scelta = modo == QLatin1String("I") ? 1 : modo == QLatin1String("E") ? 2 : 0;
    } else if (tipo({"16", "17", "53"})) {
        mostra({store::TESTOL[365], store::TESTOL[366]});
        // Point 9 of kind RGB picks the second button. Any other kind, or an array too short to
        // hold point 9, picks the first.
        const bool rgb = store::TIPOLOGIA_PUNTI.size() > 9 && store::TIPOLOGIA_PUNTI[9] == QLatin1String("RGB");
        o.scelta = rgb ? 2 : 1;
    } else if (tipo({"34", "35"})) {
        mostra({QStringLiteral("U S A      C O D I C E    S I N C R O N I Z Z A T O  "),
                QStringLiteral("U S A      C O D I C E    V A R I A B I L E ")});
        // SET4 equal to "1" picks the second button, anything else the first.
        o.scelta = store::SET_MODULO[4] == QLatin1String("1") ? 2 : 1;
    }
    return o;
}

std::array<bool, 8> OPZIONI_99() {
    std::array<bool, 8> c{};
    const QString bit = conversions::DECIMALE_A_BINARIO(QString::number(valore(conversions::LEGGI_VALORE3(store::SET_MODULO[5]))));
    // Box k reads character 8 - k of the binary text, so box 1 reads the eighth character and box
    // 7 the second. The first character is never read.
    for (int k = 1; k <= 7; ++k) c[static_cast<size_t>(k)] = bit.mid(8 - k, 1) == QLatin1String("1");
    return c;
}

int PAROLA_OPZIONI_99(const std::array<bool, 8>& Check5) {
    QString m = QStringLiteral("00000000");
    // Mirrors OPZIONI_99: box k sets character 8 - k, and the leading character stays '0'. Boxes 1
    // and 3 give "00000101".
    for (int k = 1; k <= 7; ++k) m[8 - k] = Check5[static_cast<size_t>(k)] ? QLatin1Char('1') : QLatin1Char('0');
    return valore(conversions::BINARIO_A_DECIMALE(m));
}

void OK_OPZIONI_99(const std::array<bool, 8>& Check5, PannelloParametri& parametri) {
    // Does nothing unless `parametri` was laid out for type 99.
    if (parametri.tipo() != QLatin1String("99")) return;
    const int w = PAROLA_OPZIONI_99(Check5);
    QString& set5 = store::SET_MODULO[5];
    // The word's default is 0: the module's own when no option is set.
    if (w != valore(conversions::LEGGI_VALORE3(set5)))
        set5 = w == 0 ? QString() : buslink::COMPONI_DATO_MODULO(parametri.tipo(), QString::number(w), 5, 0, QStringLiteral("M"));
    PannelloParametri::Riga& r = parametri.righe[6];
    // SET3 is rewritten only when the offset text or its sign changed since loading. The loaded
    // copies then follow, so a repeated O.K. writes nothing.
    if (r.testo != r.testoCaricato || r.negativo != r.negativoCaricato) {
        store::SET_MODULO[3] = parametri.ITEM(6, 3);
        r.testoCaricato = r.testo;
        r.negativoCaricato = r.negativo;
    }
}

EsitoCodice CODICE_CARTA(const QString& t, std::vector<QString>& voci, const QString& testo, bool slave) {
    const bool tipo0C = t == QLatin1String("0C");
    const int lunghezza = tipo0C ? 4 : 6;
    // Nothing happens until the box holds exactly four characters (0C) or six (other types).
    if (testo.size() != lunghezza) return EsitoCodice::Incompleto;
    // A code already listed is toggled off: its first equal entry is removed, so typing a listed
    // code again deletes it.
    for (size_t i = 0; i < voci.size(); ++i)
        if (voci[i] == testo) {
            voci.erase(voci.begin() + static_cast<std::ptrdiff_t>(i));
            return EsitoCodice::Rimosso;
        }
    if (tipo0C) {
        // For 0C, a list holding more than its header already has a code, so a second one is
        // refused. In slave mode no code is accepted at all.
        if (voci.size() > 1) return EsitoCodice::SoloUnCodice;
        if (slave) return EsitoCodice::Slave;
    } else {
        // Only entries of the code length are counted, so a header of another length is left out.
        // The eleventh code is refused.
        int codici = 0;
        for (const QString& v : voci)
            if (v.size() == lunghezza) ++codici;
        if (codici >= kMaxCodiciCarta) return EsitoCodice::TroppiCodici;
    }
    voci.push_back(testo);
    return EsitoCodice::Aggiunto;
}

QString MESSAGGIO_CODICE(EsitoCodice e) {
    switch (e) {
    case EsitoCodice::SoloUnCodice: return QStringLiteral("Accetta solo un codice");
    case EsitoCodice::Slave: return QStringLiteral("Modalita slave \r\nNon accetta codici");
    case EsitoCodice::TroppiCodici: return store::TESTO_EXTRA(store::EXTRA_TROPPI_CODICI_CARTA);
    default: return {};
    }
}

// Upper-cases the text before filtering, so lower-case hexadecimal digits pass.
bool CODICE_AMMESSO(const QString& testo) { return shell::TESTO_AMMESSO(testo.toUpper(), shell::FILTRA_TASTO_HEX_BS); }

std::vector<VoceZona> VOCI_ZONE() {
    std::vector<VoceZona> v{{QStringLiteral("Nessuna"), 0}};
    // Row 0, column 0 of the zone table holds the zone count. Each zone row gives its ID in column
    // 0 and its display text in column 8.
    const int n = links::ZONE_ARRAY(0, 0).toInt();
    for (int i = 1; i <= n; ++i) v.push_back({links::ZONE_ARRAY(i, 8), links::ZONE_ARRAY(i, 0).toInt()});
    return v;
}

void SCEGLI_ZONA(int riga, int id) {
    // Only points 1..16 take a zone; other rows are ignored. An id of 0 or below clears the
    // point's item.
    if (riga < 1 || riga > 16) return;
    if (store::PROJ_PUNTI.size() <= static_cast<size_t>(riga)) store::DIMENSIONA_ARRAY_PUNTI(store::kMaxPunti);
    store::PROJ_PUNTI[static_cast<size_t>(riga)] = id > 0 ? QString::number(id) : QString();
}

QString TESTO_ZONA(const QString& proj) {
    // An ID that reads as 0 (non-numeric or out of range) gives no text. So does an ID not found
    // among the zones.
    const int id = valore(proj);
    if (id == 0) return {};
    for (int z = 1; z <= links::ZONE_ARRAY(0, 0).toInt(); ++z)
        if (links::ZONE_ARRAY(z, 0).toInt() == id) return links::ZONE_ARRAY(z, 8);
    return {};
}

} // namespace moduleeditor
