#pragma once
// What lets the run read the work tables of later steps ahead of time, while a long pause is
// going on anyway, so that no loader stands between two frames.
//
// The run's view as the run's own code sees it passes every call on to the window, except while
// the run reads ahead: the loaders then show their phase labels on this view alone; what they
// showed is handed back and played on the window when their step comes, so the window shows the
// same things in the same order as if they had loaded then.

#include "programming/corsa.h"
#include "programming/run_state.h"

#include <functional>
#include <vector>

namespace programming {

class VistaTrattenuta : public VistaCorsa {
public:
    using Chiamate = std::vector<std::function<void(VistaCorsa&)>>;

    explicit VistaTrattenuta(VistaCorsa& finestra) : finestra_(finestra) {}

    // From now on the calls are kept; the phase label reads as the window's until one is kept.
    void trattieni();
    // The calls kept since trattieni() or the last prendi(), in order.
    Chiamate prendi();
    // Back to passing every call on; what was kept and not taken is dropped.
    void rilascia();
    // Plays calls taken earlier on the window.
    void riproduci(const Chiamate& chiamate);

    QString fase() const override;
    void mostraFase(const QString& testo, bool subito) override;
    void aggiungiInviata(const QString& riga) override;
    void aggiungiSenzaRisposta(const QString& riga) override;
    void mostraConteggio(const QString& testo) override;
    int barra() const override;
    void mostraBarra(int larghezza, bool visibile) override;
    bool perEthernet() const override { return finestra_.perEthernet(); }
    void mostraInizio() override;
    void mostraStato(const QString& testo, const QColor& colore, bool subito) override;
    void mostraInfo(const QString& a, const QString& b, const QString& c) override;
    void aggiungiParte(const QString& riga) override;
    void mostraStriscia() override;
    void mostraFine() override;

private:
    void passa(std::function<void(VistaCorsa&)> chiamata);

    VistaCorsa& finestra_;
    bool trattenuta_ = false;
    QString fase_;
    int barra_ = 0;
    Chiamate tenute_;
};

// The tables a step's loaders left, read ahead, and what they showed. A table a loader left as it
// was (no rows to read) is not held: the step then goes on with the table as it finds it.
struct CaricoAnticipato {
    // To be read by the step's loaders, read ahead into this entry, or loaded for its step.
    enum class Stato { DaLeggere, Anticipato, Fatto };
    Stato stato = Stato::DaLeggere;
    bool conFase = false, conEsiti = false, conSlave = false;
    TabellaTesti fase;
    int righeFase = 0;
    TabellaTesti esiti;
    int righeEsiti = 0;
    QStringList slave;
    VistaTrattenuta::Chiamate vista;
};

} // namespace programming
