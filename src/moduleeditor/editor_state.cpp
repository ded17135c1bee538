/*
 * Defines the editor hand-over variables with their start values. AZZERA_STATO_EDITOR sets every
 * one back to those values, refilling SET_MASSIMO with 255 in each of its eleven elements.
 */
#include "moduleeditor/editor_state.h"

namespace moduleeditor {

QString ATTESA_EDITOR;
int APERTURA_DA_POPUP = 0;
QString MODULO_IN_EDITOR;
QString MODO_TAPPARELLE;
std::array<QString, 9> TAPPARELLE_NOMI;
std::array<QString, 9> TAPPARELLE_NOMI_2;
int PUNTO_DA_EVIDENZIARE = 0;
QString NOME_PUNTO_PROPOSTO;
std::array<int, 11> SET_MASSIMO{255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
int PARAMETRI_PRESENTI = 0;
QString ULTIMO_TIPO_INGRESSO;
int INDICE_SELEZIONATO = 0;

void AZZERA_STATO_EDITOR() {
    // NUOVO_NUMERO_MODULO lives in the links namespace, so this reset also clears what the link
    // store's renumbering reads.
    NUOVO_NUMERO_MODULO.clear();
    ATTESA_EDITOR.clear();
    APERTURA_DA_POPUP = 0;
    MODULO_IN_EDITOR.clear();
    MODO_TAPPARELLE.clear();
    TAPPARELLE_NOMI.fill(QString());
    TAPPARELLE_NOMI_2.fill(QString());
    PUNTO_DA_EVIDENZIARE = 0;
    NOME_PUNTO_PROPOSTO.clear();
    SET_MASSIMO.fill(255);
    PARAMETRI_PRESENTI = 0;
    ULTIMO_TIPO_INGRESSO.clear();
    INDICE_SELEZIONATO = 0;
}

} // namespace moduleeditor
