/*
 * Starts the four link-editor lists empty.
 */
#include "links/editor_lists.h"

namespace links {

Lista LISTA_COMANDATI;
Lista LISTA_COMANDANTI;
Lista List1;
Lista List2;

} // namespace links
