/*
 * Keeps the one list of project columns that name a module, with what a replacement and a deletion
 * do to each, plus small helpers that the delete and replace routines use to sort out the link
 * rows, pick rows, build a slot's code and match a cell in SQL. The list is built on the first
 * call and returned by reference. The helpers read only their arguments.
 */
#include "store/module_names.h"

namespace store {

// The function-local static is built once, on the first call, and every caller then walks the same
// vector. Entries stay grouped by table: nick, attive, logiche_HW, MESSAGGI_IR, associazioni,
// wizz, VOCALI, accomunati, correlati. Each entry carries both its replacement rule and its
// deletion rule, so adding a column means choosing both.
const std::vector<ColonnaCheNomina>& COLONNE_CHE_NOMINANO_UN_MODULO() {
    using C = ComeNomina;
    using S = AllaSostituzione;
    using E = AllaCancellazione;
    static const std::vector<ColonnaCheNomina> lista{
        {"nick", "codice", C::Codice, S::Riscritta, E::RestaComeSlot,
         "the module's points; a deleted module's rows stay, emptied, so that row IDs and output numbers keep running"},
        {"nick", "num_wizard", C::NellaRiga, S::Invariata, E::SvuotataNelloSlot,
         "a point hosting a scenario or path: the object's number, on the host's own row; the object goes with the host"},
        {"nick", "nome_wizard", C::NellaRiga, S::Invariata, E::SvuotataNelloSlot, "the hosted object's name, as num_wizard"},
        {"nick", "Spec", C::Canale, S::Invariata, E::LampadaScollegata,
         "a DALI lamp's channel: an output of the multiple dimmers of one type, which a replacement keeps; a lamp whose "
         "channel no live module drives would light with whatever module comes to drive it next"},
        {"attive", "Codice", C::Codice, S::Riscritta, E::VaConLaRiga, "the module's settings"},
        {"attive", "ID_clone", C::NellaRiga, S::Invariata, E::VaConLaRiga,
         "the zone of a clone, on its own settings row; the run sends it with the module's number"},
        {"logiche_HW", "Codice", C::Codice, S::Riscritta, E::VaConLaRiga, "the module's logic groups"},
        {"MESSAGGI_IR", "CODICE", C::Codice, S::Riscritta, E::VaConLaRiga,
         "an emitter's infrared codes, which the run sends to that module"},
        {"associazioni", "identificativoRX", C::Punto, S::Riscritta, E::VaColCollegamento, "a link's receiving point"},
        {"associazioni", "identificativoTX", C::Punto, S::Riscritta, E::VaColCollegamento,
         "a link's commanding point (a gateway channel, FFFEFF/n, as a zone's clones take theirs, names no module)"},
        {"associazioni", "PROG1", C::NumeroInStringa, S::NumeroRiscritto, E::VaColCollegamento,
         "the link's first programming string: the receiving and the commanding module's numbers"},
        {"associazioni", "PROG2", C::NumeroInStringa, S::NumeroRiscritto, E::VaColCollegamento,
         "the second string: the receiving module's number, the commanding one's in the dimmer layout"},
        {"wizz", "allocato", C::Codice, S::Riscritta, E::OggettoCancellato,
         "the module hosting a scenario or path; with its host gone the object has no point to run from, and a module "
         "entered on the code would take it over"},
        {"wizz", "ris2", C::NellaRiga, S::Invariata, E::OggettoCancellato, "the host point's ordinal, with allocato"},
        {"VOCALI", "Codice", C::Derivata, S::Svuotata, E::Svuotata, "the voice gateway's own rows carry its module number"},
        {"VOCALI", "PROG1", C::Derivata, S::Svuotata, E::Svuotata, "voice links' strings: the receiving module's number"},
        {"VOCALI", "PROG2", C::Derivata, S::Svuotata, E::Svuotata, "as PROG1"},
        {"accomunati", "codice", C::Derivata, S::Svuotata, E::Svuotata, "the gateway's named outputs"},
        {"correlati", "codice", C::Derivata, S::Svuotata, E::Svuotata, "the gateway's commanders of those outputs"},
    };
    return lista;
}

// Compares the table names as text, exactly and letter case included, not the pointers, so any
// literal spelled "associazioni" counts. Only those rows are handed to the link store.
bool DEI_COLLEGAMENTI(const ColonnaCheNomina& c) { return QLatin1String(c.tabella) == QLatin1String("associazioni"); }

// Only Codice and Punto cells begin with the code, so only they can select the module's rows.
// Every other kind of column returns false here.
bool SCEGLIE_LE_RIGHE(ComeNomina c) { return c == ComeNomina::Codice || c == ComeNomina::Punto; }

// Keeps the first four characters and whatever follows the sixth, and puts FF in their place:
// "00120B" becomes "0012FF", "00120B/3" becomes "0012FF/3", and a five-character "00120" becomes
// "0012FF".
QString CODICE_SLOT(const QString& codice) { return codice.left(4) + QStringLiteral("FF") + codice.mid(6); }

// Trims blanks from the cell and reads NULL as empty, then compares its first six characters,
// upper-cased, with the upper-cased bound code. A Punto cell " 00120b/3" thus matches "00120B".
// The column name goes in as a double-quoted identifier and is not bound.
QString NOMINA_IL_MODULO(const char* colonna) {
    return QStringLiteral("upper(substr(trim(coalesce(\"%1\", '')), 1, 6)) = upper(?)").arg(QLatin1String(colonna));
}

} // namespace store
