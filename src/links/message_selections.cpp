#include "links/message_selections.h"

#include "conversions/conversions.h"
#include "links/editor_lists.h"
#include "links/link_record.h"
#include "platform/database.h"
#include "store/project_db.h"
#include "store/texts.h"
#include "store/texts_extra.h"

#include <algorithm>

namespace links {

namespace {

int cifraHex(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    return -1;
}

// The number in slot `slot` (from 1) of two characters; 0 when it names nothing. The file may be
// old or edited by hand: a character that is neither a hexadecimal digit nor a blank voids the
// slot rather than being guessed at.
int leggiSlot(const QString& dato13, int slot) {
    const QString testo = dato13.mid(2 * (slot - 1), 2);
    int valore = 0;
    for (const QChar c : testo) {
        if (c == QLatin1Char(' ')) continue;
        const int d = cifraHex(c);
        if (d < 0) return 0;
        valore = valore * 16 + d;
    }
    return valore;
}

constexpr int kMessaggiMappa = 128;  // 32 digits of four messages each
constexpr int kSlot = 11;
constexpr int kSlotAcceso = 5;       // 3E: slots 1-5 on ON, 6-10 on OFF

} // namespace

MessaggiScelti LEGGI_DATO13(const QString& tipo, const QString& dato13, const QString& modo) {
    MessaggiScelti s;
    if (tipo == QLatin1String("1E")) {
        for (int n = 1; n <= kMessaggiMappa; ++n) {
            const qsizetype cifra = (n - 1) / 4;
            if (cifra >= dato13.size()) break;
            if (conversions::LEGGI_BIT_HEX(dato13.mid(cifra, 1), (n - 1) % 4 + 1) == QLatin1String("1")) s.numeri.push_back(n);
        }
    } else if (tipo == QLatin1String("2E")) {
        s.annullaTutti = modo.mid(3, 1) == QLatin1String("1");
        for (int k = 1; k <= kSlot; ++k)
            if (const int n = leggiSlot(dato13, k)) s.numeri.push_back(n);
    } else if (tipo == QLatin1String("04")) {
        for (int k = 1; k <= kSlot; ++k)
            if (const int n = leggiSlot(dato13, k)) s.posizioniList1.push_back(n - 1);
    } else if (tipo == QLatin1String("3E")) {
        for (int k = 1; k <= 2 * kSlotAcceso; ++k)
            if (const int n = leggiSlot(dato13, k)) (k <= kSlotAcceso ? s.posizioniList1 : s.posizioniList2).push_back(n - 1);
    }
    return s;
}

namespace {

struct Messaggio {
    QString nome;
    int numero = 0;  // numero_filo
};

// The message or channel rows of module `modulo` in numeric point order.
std::vector<Messaggio> leggiMessaggi(const QString& modulo) {
    auto rs = store::DB_PROGETTO.OpenRecordset(
        QStringLiteral("Select nick, numero_filo From nick WHERE codice = ? Order by 0+campo, ID"), {modulo});
    std::vector<Messaggio> righe;
    righe.reserve(static_cast<size_t>(rs->RecordCount()));
    for (; !rs->Eof(); rs->MoveNext())
        righe.push_back({rs->Fields(0), static_cast<int>(conversions::VALORE_NUMERICO(rs->Fields(1)))});
    return righe;
}

// The rows up to the last named one; the rest are left out.
std::vector<Messaggio> finoAllUltimoNominato(std::vector<Messaggio> righe) {
    while (!righe.empty() && righe.back().nome.isEmpty()) righe.pop_back();
    return righe;
}

QString nomeMessaggio(const Messaggio& m) { return m.nome.isEmpty() ? QStringLiteral("SENZA NOME") : m.nome; }
QString voceCanale(const Messaggio& m) { return QString::number(m.numero) + QStringLiteral("  ") + m.nome; }

// Messages with "--" beside each in List2 (1E, 2E and 3E lists).
void elencaMessaggi(const std::vector<Messaggio>& righe) {
    for (const Messaggio& m : righe) {
        List1.push_back({nomeMessaggio(m), m.numero});
        List2.push_back({QStringLiteral("--"), m.numero});
    }
}

// A stored 1E or 2E selection listed again: the rows as the fresh list shows them, up to the last
// one that is named or selected (a message unnamed since, or ticked unnamed, is shown and stays
// ticked, so a save keeps it), and an entry for each selected number the module has no row for,
// in number order among the others, so that it is seen and kept unless the installer unticks it.
void elencaScelti(const std::vector<Messaggio>& righe, const std::vector<int>& numeri) {
    const auto scelto = [&](int n) { return std::find(numeri.begin(), numeri.end(), n) != numeri.end(); };
    size_t fine = righe.size();
    while (fine > 0 && righe[fine - 1].nome.isEmpty() && !scelto(righe[fine - 1].numero)) --fine;
    const auto inizio = static_cast<std::ptrdiff_t>(List1.size());
    for (size_t i = 0; i < fine; ++i) List1.push_back({nomeMessaggio(righe[i]), righe[i].numero});
    // A selected row is within the rows listed: a number not listed yet has no row.
    for (const int n : numeri) {
        if (std::any_of(List1.begin() + inizio, List1.end(), [n](const VoceLista& v) { return v.dato == n; })) continue;
        const auto dove = std::find_if(List1.begin() + inizio, List1.end(), [n](const VoceLista& v) { return v.dato > n; });
        List1.insert(dove, {store::TESTO_EXTRA(store::EXTRA_MESSAGGIO_ASSENTE).arg(n), n});
    }
}

void elencaCanali(const std::vector<Messaggio>& righe) {
    for (const Messaggio& m : righe) List1.push_back({voceCanale(m), m.numero});
}

void annullaTutti() { List1.push_back({store::TESTOL[489], 0}); }

void spuntaNumeri(const std::vector<int>& numeri) {
    for (VoceLista& v : List1)
        for (const int n : numeri)
            if (v.dato == n) v.spuntata = true;
}

// 3E and DMX choose by place, and a save writes each ticked entry's number. The rows are listed
// as the fresh list shows them but on to the highest place chosen (a text unnamed since is still
// chosen), and each chosen place past the module's rows gets an entry of its own after them,
// ticked and numbered as the save reads it: every chosen place is shown ticked, so a save keeps
// it unless the installer unticks it.
void elencaPerPosizione(const std::vector<Messaggio>& righe, std::vector<Messaggio> listate, const std::vector<int>& posizioni1,
                        const std::vector<int>& posizioni2, bool canali) {
    std::vector<int> tutte = posizioni1;
    tutte.insert(tutte.end(), posizioni2.begin(), posizioni2.end());
    std::sort(tutte.begin(), tutte.end());
    tutte.erase(std::unique(tutte.begin(), tutte.end()), tutte.end());
    const int ultima = tutte.empty() ? -1 : tutte.back();
    while (listate.size() < righe.size() && static_cast<int>(listate.size()) <= ultima) listate.push_back(righe[listate.size()]);
    if (canali) elencaCanali(listate);
    else elencaMessaggi(listate);
    const auto tra = [](const std::vector<int>& v, int p) { return std::find(v.begin(), v.end(), p) != v.end(); };
    const int listati = static_cast<int>(listate.size());
    for (const int p : tutte) {
        if (p < listati) {
            if (tra(posizioni1, p)) List1[static_cast<size_t>(p)].spuntata = true;
            if (!canali && tra(posizioni2, p)) List2[static_cast<size_t>(p)].spuntata = true;
            continue;
        }
        List1.push_back({store::TESTO_EXTRA(store::EXTRA_MESSAGGIO_ASSENTE).arg(p + 1), p + 1, tra(posizioni1, p)});
        if (!canali) List2.push_back({QStringLiteral("--"), p + 1, tra(posizioni2, p)});
    }
}

} // namespace

void ELENCO_MESSAGGI(const QString& modulo, const QString& tipo) {
    const std::vector<Messaggio> righe = leggiMessaggi(modulo);
    if (righe.empty()) return;
    const bool messaggi = tipo == QLatin1String("1E") || tipo == QLatin1String("3E") || tipo == QLatin1String("2E");
    if (!messaggi && tipo != QLatin1String("04")) return;
    List1.clear();
    List2.clear();
    if (tipo == QLatin1String("2E")) annullaTutti();
    if (messaggi) elencaMessaggi(finoAllUltimoNominato(righe));
    else elencaCanali(finoAllUltimoNominato(righe));
}

void ELENCO_MESSAGGI_SCELTI_1E(const QString& modulo) {
    const std::vector<Messaggio> righe = leggiMessaggi(modulo);
    if (righe.empty()) return;
    List1.clear();
    List2.clear();
    const std::vector<int> numeri = LEGGI_DATO13(QStringLiteral("1E"), LINK_DATO13, LINK_MODO).numeri;
    elencaScelti(righe, numeri);
    spuntaNumeri(numeri);
}

void ELENCO_MESSAGGI_SCELTI_2E(const QString& modulo) {
    const std::vector<Messaggio> righe = leggiMessaggi(modulo);
    if (righe.empty()) return;
    List1.clear();
    annullaTutti();
    const MessaggiScelti s = LEGGI_DATO13(QStringLiteral("2E"), LINK_DATO13, LINK_MODO);
    elencaScelti(righe, s.numeri);
    List1.front().spuntata = s.annullaTutti;
    // The first entry carries 0, which no slot names: only message entries are ticked by number.
    spuntaNumeri(s.numeri);
}

void ELENCO_MESSAGGI_SCELTI_3E(const QString& modulo) {
    const std::vector<Messaggio> righe = leggiMessaggi(modulo);
    if (righe.empty()) return;
    List1.clear();
    List2.clear();
    const MessaggiScelti s = LEGGI_DATO13(QStringLiteral("3E"), LINK_DATO13, LINK_MODO);
    elencaPerPosizione(righe, finoAllUltimoNominato(righe), s.posizioniList1, s.posizioniList2, false);
}

void ELENCO_MESSAGGI_SCELTI_DMX(const QString& modulo) {
    const std::vector<Messaggio> righe = leggiMessaggi(modulo);
    if (righe.empty()) return;
    List1.clear();
    List2.clear();
    elencaPerPosizione(righe, righe, LEGGI_DATO13(QStringLiteral("04"), LINK_DATO13, LINK_MODO).posizioniList1, {}, true);
}

} // namespace links
