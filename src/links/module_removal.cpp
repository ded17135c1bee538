#include "links/module_removal.h"

#include "links/link_store.h"
#include "links/point_updates.h"
#include "platform/dialogs.h"
#include "store/module_delete.h"
#include "store/texts.h"
#include "store/texts_extra.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <stdexcept>

namespace links {

bool ELIMINA_MODULO_DAL_PROGETTO(const QString& codice, store::ResocontoCancellazione& resoconto) {
    const auto& lista = store::COLONNE_CHE_NOMINANO_UN_MODULO();
    const bool lampade = std::any_of(lista.begin(), lista.end(), [](const store::ColonnaCheNomina& c) {
        return c.cancellazione == store::AllaCancellazione::LampadaScollegata;
    });
    // The channels driven before, to tell afterwards which ones no module drives any more.
    const std::set<int> prima = lampade ? CANALI_DIMMER_PILOTATI() : std::set<int>{};
    store::ResocontoCancellazione fatto;
    if (!store::CANCELLA_MODULO(codice, &fatto)) return false;
    bool collegamenti = false;
    for (const store::ColonnaCheNomina& c : lista) {
        switch (c.cancellazione) {
        case store::AllaCancellazione::VaColCollegamento:
            if (!store::DEI_COLLEGAMENTI(c))
                throw std::logic_error(QStringLiteral("%1.%2: only a link goes with its link").arg(QLatin1String(c.tabella), QLatin1String(c.colonna))
                                           .toStdString());
            // Every end at once: a link from the module to itself goes once.
            if (!collegamenti) ELIMINA_COLLEGAMENTI_DEL_MODULO(codice);
            collegamenti = true;
            break;
        case store::AllaCancellazione::RestaComeSlot:
        case store::AllaCancellazione::SvuotataNelloSlot:
        case store::AllaCancellazione::VaConLaRiga:
        case store::AllaCancellazione::OggettoCancellato:
        case store::AllaCancellazione::Svuotata: break;  // the store's, done above
        case store::AllaCancellazione::LampadaScollegata: break;  // below, once the rows and links went
        }
    }
    if (lampade) {
        // A lamp following a channel that no module drives any more would be sent that channel
        // by the run and light with whatever module comes to drive it next.
        const std::set<int> dopo = CANALI_DIMMER_PILOTATI();
        std::set<int> persi;
        std::set_difference(prima.begin(), prima.end(), dopo.begin(), dopo.end(), std::inserter(persi, persi.end()));
        fatto.lampade += SCOLLEGA_LAMPADE_DAI_CANALI(persi);
    }
    resoconto.oggetti += fatto.oggetti;
    resoconto.lampade += fatto.lampade;
    return true;
}

void AVVISA_CANCELLAZIONE(const store::ResocontoCancellazione& resoconto) {
    if (resoconto.lampade > 0)
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_DALI_LAMPADE_SCOLLEGATE).arg(resoconto.lampade), platform::vbOKOnly,
                         store::TESTOL[55]);
    if (resoconto.oggetti > 0)
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_OGGETTI_OSPITE_CANCELLATO).arg(resoconto.oggetti), platform::vbOKOnly,
                         store::TESTOL[55]);
}

} // namespace links
