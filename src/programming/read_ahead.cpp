/*
 * Holds the run's view calls while tables are read ahead and hands them over for later. Each
 * override goes through passa, which either calls the window at once or stores the call as a
 * closure. trattieni starts holding and copies the window's phase label and bar width, so fase()
 * and barra() keep answering while calls are held. prendi hands over the held calls, and rilascia
 * stops holding and drops what is left. riproduci plays calls on this view, so they reach the
 * window only when nothing is being held.
 */
#include "programming/read_ahead.h"

#include <utility>

namespace programming {

void VistaTrattenuta::trattieni() {
    trattenuta_ = true;
    fase_ = finestra_.fase();
    barra_ = finestra_.barra();
    tenute_.clear();
}

// The held list is left empty, so each prendi returns only the calls made since the one before.
VistaTrattenuta::Chiamate VistaTrattenuta::prendi() { return std::exchange(tenute_, {}); }

void VistaTrattenuta::rilascia() {
    trattenuta_ = false;
    tenute_.clear();
}

void VistaTrattenuta::riproduci(const Chiamate& chiamate) {
    // The calls go through passa again; played while holding, they would be held once more.
    for (const auto& c : chiamate) c(*this);
}

void VistaTrattenuta::passa(std::function<void(VistaCorsa&)> chiamata) {
    if (trattenuta_) tenute_.push_back(std::move(chiamata));
    else chiamata(finestra_);
}

QString VistaTrattenuta::fase() const { return trattenuta_ ? fase_ : finestra_.fase(); }

void VistaTrattenuta::mostraFase(const QString& testo, bool subito) {
    if (trattenuta_) fase_ = testo;
    // The label is kept first, so fase() returns the newest held label. The closure copies the
    // text, so it outlives the caller's string.
    passa([=](VistaCorsa& v) { v.mostraFase(testo, subito); });
}

void VistaTrattenuta::aggiungiInviata(const QString& riga) {
    passa([=](VistaCorsa& v) { v.aggiungiInviata(riga); });
}

void VistaTrattenuta::aggiungiSenzaRisposta(const QString& riga) {
    passa([=](VistaCorsa& v) { v.aggiungiSenzaRisposta(riga); });
}

void VistaTrattenuta::mostraConteggio(const QString& testo) {
    passa([=](VistaCorsa& v) { v.mostraConteggio(testo); });
}

int VistaTrattenuta::barra() const { return trattenuta_ ? barra_ : finestra_.barra(); }

void VistaTrattenuta::mostraBarra(int larghezza, bool visibile) {
    if (trattenuta_) barra_ = larghezza;
    passa([=](VistaCorsa& v) { v.mostraBarra(larghezza, visibile); });
}

void VistaTrattenuta::mostraInizio() {
    passa([](VistaCorsa& v) { v.mostraInizio(); });
}

void VistaTrattenuta::mostraStato(const QString& testo, const QColor& colore, bool subito) {
    passa([=](VistaCorsa& v) { v.mostraStato(testo, colore, subito); });
}

void VistaTrattenuta::mostraInfo(const QString& a, const QString& b, const QString& c) {
    passa([=](VistaCorsa& v) { v.mostraInfo(a, b, c); });
}

void VistaTrattenuta::aggiungiParte(const QString& riga) {
    passa([=](VistaCorsa& v) { v.aggiungiParte(riga); });
}

void VistaTrattenuta::mostraStriscia() {
    passa([](VistaCorsa& v) { v.mostraStriscia(); });
}

void VistaTrattenuta::mostraFine() {
    passa([](VistaCorsa& v) { v.mostraFine(); });
}

} // namespace programming
