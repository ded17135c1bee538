/*
 * Recognises the paired rows of a comparator or a climate function among the links, and deletes a
 * link together with its pair. A pair is two links with consecutive IDs and the same
 * identificativoRX. The rows are told apart by the first nine characters of modo_, or the second
 * and ninth, and by the trimmed giorno. PARTNER_COMPARATORE reads the neighbouring row from the
 * database to check both ends.
 */
#include "links/comparator_pairs.h"

#include "links/link_store.h"
#include "platform/database.h"
#include "store/project_db.h"

namespace links {

namespace {

const QString kModoSecondaRiga = QStringLiteral("01000000R");
const QString kModoLetturaClima = QStringLiteral("01000000U");

struct Riga {
    bool trovata = false;
    QString rx, modo, giorno;
};

// A missing row returns trovata false, which ends the pairing test.
Riga leggi(int id) {
    auto rs = store::DB_PROGETTO.OpenRecordset(
        QStringLiteral("Select identificativoRX, modo_, giorno From associazioni WHERE ID = ?"), {id});
    if (rs->Eof()) return {};
    return {true, rs->Fields(0), rs->Fields(1), rs->Fields(2)};
}

} // namespace

RigaComparatore RIGA_COMPARATORE(const QString& modo, const QString& giorno) {
    const QString g = giorno.trimmed();
    if (modo.left(9) == kModoSecondaRiga && g == QLatin1String("003")) return RigaComparatore::Seconda;
    if (g == QLatin1String("004") && modo.mid(1, 1) == QLatin1String("1") && modo.mid(8, 1) != QLatin1String("R"))
        return RigaComparatore::Prima;
    return RigaComparatore::Nessuna;
}

// A climate function's reading row: the first row of its pair, whose setting row (of the
// second row's layout) follows it into the same function point.
bool RIGA_LETTURA_CLIMA(const QString& modo, const QString& giorno) {
    return modo.left(9) == kModoLetturaClima && giorno.trimmed() == QLatin1String("006");
}

// A first row, either a comparator's or a climate reading row, pairs with the next ID, and a
// second row with the previous one. For example, row 40 as a first row pairs only if row 41
// exists, has exactly the same identificativoRX and is a second row.
std::optional<int> PARTNER_COMPARATORE(int id, const QString& rx, const QString& modo, const QString& giorno) {
    const RigaComparatore tipo = RIGA_COMPARATORE(modo, giorno);
    const bool prima = tipo == RigaComparatore::Prima || RIGA_LETTURA_CLIMA(modo, giorno);
    if (!prima && tipo != RigaComparatore::Seconda) return std::nullopt;
    const int altro = prima ? id + 1 : id - 1;
    const Riga a = leggi(altro);
    if (!a.trovata || a.rx != rx) return std::nullopt;
    const bool coppia = prima ? RIGA_COMPARATORE(a.modo, a.giorno) == RigaComparatore::Seconda
                              : RIGA_COMPARATORE(a.modo, a.giorno) == RigaComparatore::Prima || RIGA_LETTURA_CLIMA(a.modo, a.giorno);
    if (!coppia) return std::nullopt;
    return altro;
}

std::optional<int> PARTNER_COMPARATORE(int id) {
    const Riga r = leggi(id);
    if (!r.trovata) return std::nullopt;
    return PARTNER_COMPARATORE(id, r.rx, r.modo, r.giorno);
}

void CANCELLA_LINK_O_COMPARATORE(int id) {
    SCRITTURA_UNICA([&] {
        // The partner is found before the deletion, while both rows still exist; both deletions
        // run inside the same SCRITTURA_UNICA call.
        const std::optional<int> partner = PARTNER_COMPARATORE(id);
        CANCELLA_LINK(id);
        if (partner) CANCELLA_LINK(*partner);
    });
}

} // namespace links
