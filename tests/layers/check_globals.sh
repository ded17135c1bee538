#!/usr/bin/env bash
# The globals check (scripts/check-globals) on small trees: a mutable global that the table of
# docs/ARCHITECTURE.md does not list fails it however the header declares it, what is no mutable
# global at namespace scope does not, a row naming a global that is gone fails, a header that does
# not compile fails with the compiler's error, and the repository's own tree passes. Each case
# starts from a tree that passes and appends to a header (the rows of a table share a tree).
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
check="$repo/scripts/check-globals"
# The interpreter `python3` names, found once: a version manager's wrapper costs as much as a case.
python="$(python3 -c 'import sys; print(sys.executable)')"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
passed=0 failed=0

# A tree whose one header declares the two globals its table row lists (and includes the library
# headers the cases use).
make_tree() {
  local t="$1"
  mkdir -p "$t/docs" "$t/src/store"
  cat >"$t/docs/ARCHITECTURE.md" <<'DOC'
<!-- globals:begin -->
| header | globals | kind | who sets them |
|---|---|---|---|
| `store/module_buffer.h` | `MODULO_CORRENTE`, `TIPO_MODULO` | hand-over | the openers |
<!-- globals:end -->
DOC
  printf '#pragma once\n#include <QString>\n#include <array>\n#include <map>\n#include <utility>\n#include <vector>\n' \
    >"$t/src/store/module_buffer.h"
  printf 'namespace store {\nextern QString MODULO_CORRENTE;\nextern QString TIPO_MODULO;\n}\n' \
    >>"$t/src/store/module_buffer.h"
}

# Records a case: the check run on tree $2 must end with the exit status $3 and, for a failure,
# print the line $4.
names=() trees=() statuses=() lines=()
expect() {
  names+=("$1") trees+=("$2") statuses+=("$3") lines+=("${4:-}")
}

# expect_rows TREE: each row read from the input (file | bytes in printf's %b escapes | the global
# the check must name, or nothing when it must name none) is appended to its file in TREE, a tree
# made for the rows. The check parses a tree's headers together, as it parses src/, and a parse
# costs seconds: the rows share a tree, and each is judged by what the check prints for its own
# lines of its file (a row that names a global passes when that global is named there, with
# the exit status 1; one that names none when nothing is printed there and the tree compiled).
row_names=() row_trees=() row_files=() row_first=() row_last=() row_globals=()
expect_rows() {
  local tree="$1" file bytes name first
  make_tree "$tree"
  while IFS='|' read -r file bytes name; do
    [ -z "$file" ] && continue
    mkdir -p "$(dirname "$tree/$file")"
    touch "$tree/$file"
    first=$(($(wc -l <"$tree/$file") + 1))
    printf '%b' "$bytes" >>"$tree/$file"
    row_names+=("$file gets: $bytes") row_trees+=("$tree") row_files+=("$file")
    row_first+=("$first") row_last+=("$(wc -l <"$tree/$file")") row_globals+=("$name")
  done
}

# Tells one verdict: $1 the case, $2 whether it holds, $3 what was expected, $4 the check's output.
verdict() {
  if [ "$2" = yes ]; then
    echo "ok - $1"
    passed=$((passed + 1))
  else
    echo "FAIL - $1: expected $3"
    sed 's/^/    /' <<<"$4"
    failed=$((failed + 1))
  fi
}

# Runs the check once on each tree, four at a time, then tells each case's verdict in the order
# the cases were recorded.
run_cases() {
  local -A run=()
  local i n=0 t out rc holds l at rest
  for t in "${trees[@]}" "${row_trees[@]}"; do
    [ -n "${run[$t]:-}" ] && continue
    run[$t]=$n
    while (($(jobs -rp | wc -l) >= 4)); do wait -n; done
    { "$python" "$check" "$t" >"$work/out.$n" 2>&1; echo $? >"$work/rc.$n"; } &
    n=$((n + 1))
  done
  wait
  for i in "${!trees[@]}"; do
    out="$(cat "$work/out.${run[${trees[i]}]}")"
    rc="$(cat "$work/rc.${run[${trees[i]}]}")"
    holds=no
    if [ "$rc" -eq "${statuses[i]}" ] && { [ -z "${lines[i]}" ] || grep -qF -- "${lines[i]}" <<<"$out"; }; then
      holds=yes
    fi
    verdict "${names[i]}" "$holds" "exit ${statuses[i]}${lines[i]:+ with the line: ${lines[i]}}, got exit $rc" "$out"
  done
  for i in "${!row_names[@]}"; do
    out="$(cat "$work/out.${run[${row_trees[i]}]}")"
    rc="$(cat "$work/rc.${run[${row_trees[i]}]}")"
    # What the check printed for the row's lines, as "message" per line.
    local -a said=()
    while IFS= read -r l; do
      [[ "$l" == "${row_files[i]}:"* ]] || continue
      rest="${l#"${row_files[i]}:"}"
      at="${rest%%:*}"
      [[ "$at" =~ ^[0-9]+$ ]] && ((at >= row_first[i] && at <= row_last[i])) || continue
      rest="${rest#*: }"
      said+=("$rest")
    done <<<"$out"
    holds=no
    if [ -n "${row_globals[i]}" ]; then
      if [ "$rc" -eq 1 ] && printf '%s\n' "${said[@]}" |
        grep -qxF -- "${row_globals[i]} is a mutable global with no kind in docs/ARCHITECTURE.md"; then
        holds=yes
      fi
      verdict "${row_names[i]}" "$holds" "exit 1 naming ${row_globals[i]} on lines ${row_first[i]}-${row_last[i]} of ${row_files[i]}, got exit $rc" "$out"
    else
      if [ "$rc" -ne 2 ] && ((${#said[@]} == 0)); then
        holds=yes
      fi
      verdict "${row_names[i]}" "$holds" "nothing said of lines ${row_first[i]}-${row_last[i]} of ${row_files[i]}, got exit $rc" "$out"
    fi
  done
}

make_tree "$work/base"
expect "the small tree as made passes" "$work/base" 0

# A mutable global the table does not list, in each form a header may declare one: the compiler's
# declarations, so a function pointer, an initialiser in parentheses, an attribute first, a struct
# defined with its variable or a macro's expansion (one of ours, one of Qt's) are globals too.
expect_rows "$work/named" <<'CASES'
src/store/module_buffer.h|namespace store {\nextern QString ID_MODULO;\n}\n|ID_MODULO
src/store/module_buffer.h|namespace store::detail {\nextern std::map<QString, std::vector<int>> PUNTI;\n}\n|PUNTI
src/store/module_buffer.h|extern int NUMERO_PUNTI, NUMERO_LOGICHE;\n|NUMERO_LOGICHE
src/store/module_buffer.h|extern std::array<QString, 11> SET_MODULO;\n|SET_MODULO
src/store/module_buffer.h|extern int GRUPPI[5];\n|GRUPPI
src/store/module_buffer.h|extern const char* NOME_TIPO;\n|NOME_TIPO
src/store/module_buffer.h|inline QString ESITO_MODULO = "NUOVO";\n|ESITO_MODULO
src/store/module_buffer.h|static int CONTATORE{0};\n|CONTATORE
src/store/module_buffer.h|namespace store { thread_local QString ULTIMO; }\n|ULTIMO
src/store/module_buffer.h|extern "C" int PORTA;\n|PORTA
src/store/module_buffer.h|extern "C" {\nint LINEA;\n}\n|LINEA
src/store/module_buffer.h|struct Riga { int a; };\nextern Riga RIGA_CORRENTE;\n|RIGA_CORRENTE
src/store/module_buffer.h|inline int doppio(int x) { return 2 * x; }\nextern int DOPPIO;\n|DOPPIO
src/store/module_buffer.h|const char* const open = "/*";\nextern int DOPO_LETTERALE;\n|DOPO_LETTERALE
src/store/module_buffer.h|const char quote = '"';\nextern int DOPO_CARATTERE;\n|DOPO_CARATTERE
src/store/module_buffer.h|extern \\\nint GIUNTO;\n|GIUNTO
src/store/module_buffer.h|// note\r\nextern int FINE_RIGA_CRLF;\r\n|FINE_RIGA_CRLF
src/store/module_buffer.h|/* note */ extern QString DOPO_COMMENTO;\n|DOPO_COMMENTO
src/store/point_queries.h|#pragma once\n#include <QString>\nnamespace store {\nextern QString TESTO_LETTO;\n}\n|TESTO_LETTO
src/store/detail/rules.hpp|extern int REGOLA;\n|REGOLA
src/store/module_buffer.h|extern void (*AVVISO)(int);\n|AVVISO
src/store/module_buffer.h|inline int DIRETTO(0);\n|DIRETTO
src/store/module_buffer.h|inline int PRIMO = 0, SECONDO_DIRETTO(0);\n|SECONDO_DIRETTO
src/store/module_buffer.h|[[maybe_unused]] inline int CON_ATTRIBUTO = 0;\n|CON_ATTRIBUTO
src/store/module_buffer.h|alignas(8) inline int ALLINEATO = 0;\n|ALLINEATO
src/store/module_buffer.h|extern decltype(0) DA_DECLTYPE;\n|DA_DECLTYPE
src/store/module_buffer.h|extern int (TRA_PARENTESI);\n|TRA_PARENTESI
src/store/module_buffer.h|struct Stato { int n; } STATO_CORRENTE;\n|STATO_CORRENTE
src/store/module_buffer.h|enum Modo { SPENTO, ACCESO } MODO_CORRENTE;\n|MODO_CORRENTE
src/store/module_buffer.h|extern struct Riga* RIGA_PUNTATA;\n|RIGA_PUNTATA
src/store/module_buffer.h|#define GLOBALE(tipo, nome) extern tipo nome;\nGLOBALE(int, DA_MACRO)\n|DA_MACRO
src/store/module_buffer.h|#include <QGlobalStatic>\nQ_GLOBAL_STATIC(QString, DA_MACRO_DI_QT)\n|DA_MACRO_DI_QT
src/store/module_buffer.h|template <class T>\ninline T* ISTANZA = nullptr;\n|ISTANZA
src/store/module_buffer.h|static union { int INTERO; float REALE; };\n|INTERO
src/store/module_buffer.h|static auto [RIGHE, COLONNE] = std::pair{2, 3};\n|COLONNE
CASES

# What is no mutable global at namespace scope passes unlisted: a const object however its type
# is spelled (an array of const, a const pointer to a function, a const typedef), a class's static
# member defined outside it, a constexpr variable template, a concept.
expect_rows "$work/unnamed" <<'CASES'
src/store/module_buffer.h|extern const QString FRAME_ZITTO;\nconstexpr int kMax = 3;\nstatic const int kMin = 1;\n
src/store/module_buffer.h|extern const char* const NOME;\nextern const std::array<const char*, 39> COLONNE;\n
src/store/module_buffer.h|extern int LEGGI(int n);\nQString NOME_DI(const QString& c);\nusing Lista = std::vector<int>;\n
src/store/module_buffer.h|class GRAFICO {\n    static int n, massimo, minimo;\n    int conta = 0;\n};\n
src/store/module_buffer.h|template <class T>\nT*& slot() {\n    static T* instance = nullptr;\n    return instance;\n}\n
src/store/module_buffer.h|enum class Modo { A, B };\nstruct Punto;\ntypedef int Numero;\n
src/store/module_buffer.h|// extern int VECCHIO;\n/* extern int VECCHIO2; */\nconst char* const t = nullptr;\n
src/store/module_buffer.h|auto const nota = R"(\nextern int DENTRO;\n)";\n
src/store/module_buffer.h|#define DICHIARA extern int MACRO;\n
src/store/module_save.cpp|int DEFINITO_NEL_SORGENTE = 0;\n
src/store/module_buffer.h|struct Contatore { static int n; };\nint Contatore::n = 0;\n
src/store/module_buffer.h|inline void (* const AVVISO_FISSO)(int) = nullptr;\nextern int (* const TABELLA_FUNZIONI[2])(int);\n
src/store/module_buffer.h|extern const int TABELLA[2][3];\nusing Terna = const int[3];\nextern Terna TERNA;\nextern const int& RIFERIMENTO;\n
src/store/module_buffer.h|template <class T>\nconstexpr bool E_NUMERO = sizeof(T) > 1;\ntemplate <class T>\nconcept Numerico = E_NUMERO<T>;\n
src/store/module_buffer.h|const auto [ALTEZZA, LARGHEZZA] = std::pair{2, 3};\nnamespace { struct Chiave {}; }\n
CASES
expect "the rows that declare no mutable global pass together" "$work/unnamed" 0

# A row naming a global its header no longer declares, or a header that is gone.
tree="$work/stale"
make_tree "$tree"
sed -i 's/^extern QString TIPO_MODULO;$//' "$tree/src/store/module_buffer.h"
expect "a listed global no longer declared fails" "$tree" 1 \
  'src/store/module_buffer.h declares no mutable global TIPO_MODULO any more'
tree="$work/gone"
make_tree "$tree"
mv "$tree/src/store/module_buffer.h" "$tree/src/store/buffer.h"
expect "a listed header that is gone fails" "$tree" 1 'src/store/module_buffer.h is not a header of src/'

# A header the compiler rejects judges nothing: the check fails with the compiler's error.
tree="$work/broken"
make_tree "$tree"
printf 'extern Sconosciuto SCONOSCIUTO;\n' >>"$tree/src/store/module_buffer.h"
expect "a header that does not compile fails" "$tree" 2 \
  "src/store/module_buffer.h:11:8: error: unknown type name 'Sconosciuto'"

expect "the repository's own tree gives every global its kind" "$repo" 0

run_cases

echo "$passed passed, $failed failed"
((failed == 0))
