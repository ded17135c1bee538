#pragma once
// Key filters of the text boxes (kept in the store, which judges a project's name by one of
// them) and the wait in tenths of a second.

#include "store/key_filters.h"

namespace shell {

// The key filters (store/key_filters.h), by their names in this namespace.
using store::FILTRA_TASTO_HEX;
using store::FILTRA_TASTO_HEX_BS;
using store::FILTRA_TASTO_NUMERO;
using store::FILTRA_TASTO_NUMERO_SEGNO;
using store::FILTRA_TASTO_NOME;
using store::FILTRA_TASTO_TESTO;
using store::TESTO_AMMESSO;
using store::TESTO_AGGIUNTO;

// Waits n tenths of a second while window events go on.
void ATTENDI_DECIMI(double n);

} // namespace shell
