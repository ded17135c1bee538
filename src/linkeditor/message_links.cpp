/*
 * Checks and encodes message selections. SPUNTA_MESSAGGIO enforces the rules of each type as every
 * tick changes, CODIFICA_MESSAGGI turns the numbers of the ticked entries into dato13 and the flag
 * part of modo, and PREPARA_LINK_MESSAGGI applies that result to the shared links::LINK_DATO13 and
 * LINK_MODO at save time. numeriSpuntati gathers the numbers for the encoding and refuses the
 * first one out of range. voceMessaggio gives a 3E List2 tick the number of the List1 entry at its
 * place. MESSAGGI_NON_TRASMESSI reads a stored 1E map back and reports a message above the panel's
 * limit.
 */
#include "linkeditor/message_links.h"

#include "conversions/conversions.h"
#include "links/link_record.h"
#include "links/message_selections.h"
#include "platform/dialogs.h"
#include "store/texts.h"
#include "store/texts_extra.h"

#include <array>

namespace linkeditor {

namespace {

using store::TESTOL;

constexpr int kMessaggiMappa = 128;  // 1E: 32 digits of four messages
constexpr int kMessaggiPannello = 92; // 1E: the messages the panel's programming string carries
constexpr int kNumeroMassimo = 255;  // two hexadecimal digits
constexpr int kPostiLista = 11;      // 2E, 04: 22 characters
constexpr int kPostiAcceso = 5;      // 3E: 10 characters sent on ON
constexpr int kPostiSpento = 5;      // 3E: the OFF places the module reads
constexpr int kCaratteriAcceso = 10;
// Only five OFF numbers are allowed, but the OFF part is padded to 12 characters, so ON (10) and
// OFF (12) together fill the 22 characters of dato13.
constexpr int kCaratteriSpento = 12;
constexpr int kCaratteriDato13 = 22;

bool is(const QString& tipo, const char* t) { return tipo == QLatin1String(t); }
bool tipoAListe(const QString& tipo) { return is(tipo, "2E") || is(tipo, "04"); }

Avviso limiteAcceso() { return {QStringLiteral("Massimo 5 messaggi quando ON "), TESTOL[490]}; }
Avviso limiteSpento() { return {QStringLiteral("Massimo 5 messaggi quando OFF "), TESTOL[490]}; }
Avviso limiteLista() { return {TESTOL[490], TESTOL[263]}; }

Avviso numeroFuori(const links::VoceLista& voce, int numero, int massimo) {
    return {store::TESTO_EXTRA(store::EXTRA_MESSAGGIO_NON_TRASMISSIBILE)
                .arg(voce.testo.trimmed(), QString::number(numero), QStringLiteral("1"), QString::number(massimo)),
            TESTOL[263]};
}

int spuntate(const links::Lista& l) {
    int n = 0;
    for (const links::VoceLista& v : l) n += v.spuntata ? 1 : 0;
    return n;
}

// The List1 entry whose number and name a tick at `indice` of list `lista` stands for: the OFF
// list of an SMS module carries "--" beside each text and the number of the text at its place.
const links::VoceLista& voceMessaggio(const QString& tipo, int lista, size_t indice, const links::Lista& l1,
                                      const links::Lista& l2) {
    // The index is checked against List1's size; past it, the List2 entry itself supplies the
    // number.
    if (lista == 2 && is(tipo, "3E") && indice < l1.size()) return l1[indice];
    return lista == 1 ? l1[indice] : l2[indice];
}

QString hex2(int n) { return conversions::DECIMALE_A_HEX2(QString::number(n)); }

// The numbers of the ticked entries, in list order, 0 left out; the first that the link cannot
// carry is reported.
struct Numeri {
    std::vector<int> numeri;
    std::optional<Avviso> rifiuto;
};
Numeri numeriSpuntati(const QString& tipo, int lista, const links::Lista& l1, const links::Lista& l2) {
    const int massimo = MASSIMO_NUMERO_MESSAGGIO(tipo);
    const links::Lista& l = lista == 1 ? l1 : l2;
    Numeri r;
    for (size_t i = 0; i < l.size(); ++i) {
        if (!l[i].spuntata) continue;
        const links::VoceLista& voce = voceMessaggio(tipo, lista, i, l1, l2);
        // Number 0 is skipped silently rather than refused.
        if (voce.dato == 0) continue;
        if (voce.dato < 0 || voce.dato > massimo) {
            r.rifiuto = numeroFuori(voce, voce.dato, massimo);
            return r;
        }
        r.numeri.push_back(voce.dato);
    }
    return r;
}

QString coppie(const std::vector<int>& numeri, int caratteri) {
    QString s;
    for (const int n : numeri) s += hex2(n);
    // Numbers 1 and 26 with 10 characters give "011A" followed by six zeros.
    return s + QString(caratteri - s.size(), QLatin1Char('0'));
}

} // namespace

int MASSIMO_NUMERO_MESSAGGIO(const QString& tipo) {
    // The map stored in dato13 has room for 128 messages, but the panel's string sends the
    // digits of messages 1 to 92 only: a higher tick would be saved and never programmed.
    if (is(tipo, "1E")) return kMessaggiPannello;
    if (is(tipo, "2E") || is(tipo, "3E") || is(tipo, "04")) return kNumeroMassimo;
    return 0;
}

std::optional<Avviso> SPUNTA_MESSAGGIO(const QString& tipo, int lista, int indice, links::Lista& l1, links::Lista& l2) {
    links::Lista& l = lista == 1 ? l1 : l2;
    // An unknown list or an index out of range changes nothing and shows nothing.
    if ((lista != 1 && lista != 2) || indice < 0 || static_cast<size_t>(indice) >= l.size()) return std::nullopt;
    links::VoceLista& voce = l[static_cast<size_t>(indice)];

    // A message the link cannot name would be lost at the save without a word: refuse the tick.
    if (voce.spuntata) {
        const links::VoceLista& messaggio = voceMessaggio(tipo, lista, static_cast<size_t>(indice), l1, l2);
        const int massimo = MASSIMO_NUMERO_MESSAGGIO(tipo);
        if (massimo > 0 && (messaggio.dato < 0 || messaggio.dato > massimo)) {
            voce.spuntata = false;
            return numeroFuori(messaggio, messaggio.dato, massimo);
        }
    }

    std::optional<Avviso> limite;
    // The count includes the entry just ticked, so the sixth ON tick of a 3E list is the one
    // undone.
    if (lista == 1 && is(tipo, "3E") && spuntate(l) > kPostiAcceso) limite = limiteAcceso();
    if (lista == 1 && tipoAListe(tipo) && spuntate(l) > kPostiLista) limite = limiteLista();
    if (lista == 2 && is(tipo, "3E") && spuntate(l) > kPostiSpento) limite = limiteSpento();
    if (limite) {
        voce.spuntata = false;
        return limite;
    }

    // "Cancel every message" and the messages exclude each other.
    if (lista == 1 && is(tipo, "2E")) {
        // Ticking a message unticks entry 0, and ticking entry 0 unticks every other entry.
        if (indice != 0) {
            l.front().spuntata = false;
        } else {
            for (size_t i = 1; i < l.size(); ++i) l[i].spuntata = false;
        }
    }
    return std::nullopt;
}

Dato13 CODIFICA_MESSAGGI(const QString& tipo, const links::Lista& l1, const links::Lista& l2, const QString& modo,
                         const QString& dato13Attuale, const FlagMessaggi& flag) {
    Dato13 r;
    // The flags are eight characters; only types 2E and 04 set the fourth one.
    QString flags = QStringLiteral("00000000");
    if (flag.invertito) flags[0] = QLatin1Char('1');
    if (flag.soloSpegne) flags[1] = QLatin1Char('1');
    if (flag.soloAccende) flags[2] = QLatin1Char('1');

    if (is(tipo, "1E")) {
        const Numeri n = numeriSpuntati(tipo, 1, l1, l2);
        if (n.rifiuto) return {n.rifiuto, {}, {}};
        std::array<int, kMessaggiMappa / 4> cifre{};
        // Message m sets bit (m-1)%4 of digit (m-1)/4: message 6 sets bit 1 of digit 1, so the map
        // starts "02".
        for (const int m : n.numeri) cifre[static_cast<size_t>((m - 1) / 4)] |= 1 << ((m - 1) % 4);
        // Each digit becomes one uppercase hexadecimal character, 32 in all.
        for (const int c : cifre) r.dato13 += QString::number(c, 16).toUpper();
    } else if (tipoAListe(tipo)) {
        if (!l1.empty() && l1.front().spuntata) flags[3] = QLatin1Char('1');
        const Numeri n = numeriSpuntati(tipo, 1, l1, l2);
        if (n.rifiuto) return {n.rifiuto, {}, {}};
        // The place limits are checked again at encoding, so an over-full selection is refused
        // instead of being stored longer than its places.
        if (n.numeri.size() > static_cast<size_t>(kPostiLista)) return {limiteLista(), {}, {}};
        r.dato13 = coppie(n.numeri, kCaratteriDato13);
    } else if (is(tipo, "3E")) {
        const Numeri acceso = numeriSpuntati(tipo, 1, l1, l2);
        if (acceso.rifiuto) return {acceso.rifiuto, {}, {}};
        if (acceso.numeri.size() > static_cast<size_t>(kPostiAcceso)) return {limiteAcceso(), {}, {}};
        const Numeri spento = numeriSpuntati(tipo, 2, l1, l2);
        if (spento.rifiuto) return {spento.rifiuto, {}, {}};
        if (spento.numeri.size() > static_cast<size_t>(kPostiSpento)) return {limiteSpento(), {}, {}};
        r.dato13 = coppie(acceso.numeri, kCaratteriAcceso) + coppie(spento.numeri, kCaratteriSpento);
    } else {
        // Other types keep their dato13 but still get their flags rebuilt.
        r.dato13 = dato13Attuale;
    }
    // Characters from the ninth on are kept from the given modo; a modo shorter than that yields
    // just the eight flags.
    r.modo = flags + modo.mid(8);
    return r;
}

std::optional<Avviso> MESSAGGI_NON_TRASMESSI(const QString& tipo, const QString& dato13, const QString& modo,
                                             const links::Lista& l1) {
    const int massimo = MASSIMO_NUMERO_MESSAGGIO(tipo);
    // Only type 1E is checked, because only its limit (92) is below what the stored map can hold.
    if (!is(tipo, "1E") || massimo <= 0) return std::nullopt;
    for (const int n : links::LEGGI_DATO13(tipo, dato13, modo).numeri) {
        if (n <= massimo) continue;
        QString nome = QStringLiteral("SENZA NOME");
        // The last List1 entry with that number names the message; "SENZA NOME" is used when none
        // does.
        for (const links::VoceLista& v : l1)
            if (v.dato == n) nome = v.testo.trimmed();
        return Avviso{store::TESTO_EXTRA(store::EXTRA_MESSAGGIO_NON_PROGRAMMATO)
                          .arg(nome, QString::number(n), QStringLiteral("1"), QString::number(massimo)),
                      TESTOL[263]};
    }
    return std::nullopt;
}

bool MESSAGGI_SPUNTATI(const QString& tipo, const links::Lista& l1, const links::Lista& l2) {
    return spuntate(l1) > 0 || (tipo == QLatin1String("3E") && spuntate(l2) > 0);
}

bool PREPARA_LINK_MESSAGGI(const QString& tipo, const FlagMessaggi& flag) {
    const Dato13 d = CODIFICA_MESSAGGI(tipo, links::List1, links::List2, links::LINK_MODO,
                                       links::LINK_DATO13, flag);
    // The two fields are assigned only after the whole encoding has succeeded.
    if (d.rifiuto) {
        platform::MsgBox(d.rifiuto->testo, platform::vbOKOnly, d.rifiuto->titolo);
        return false;
    }
    links::LINK_DATO13 = d.dato13;
    links::LINK_MODO = d.modo;
    return true;
}

} // namespace linkeditor
