#!/usr/bin/env bash
# The globals check (scripts/check-globals) on small trees: a mutable global that the table of
# docs/ARCHITECTURE.md does not list fails it however the header declares it, what is no mutable
# global at namespace scope does not, a row naming a global that is gone fails, and the
# repository's own tree passes. Each case starts from a tree that passes and appends to a header.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
check="$repo/scripts/check-globals"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
passed=0 failed=0

# A tree whose one header declares the two globals its table row lists.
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
  printf '#pragma once\nnamespace store {\nextern QString MODULO_CORRENTE;\nextern QString TIPO_MODULO;\n}\n' \
    >"$t/src/store/module_buffer.h"
}

# Runs the check on tree $1; the case passes when its exit status is $2 and, for a failure, its
# output holds the line $3.
expect() {
  local name="$1" tree="$2" status="$3" line="${4:-}" out rc
  out="$(python3 "$check" "$tree" 2>&1)"
  rc=$?
  if [ "$rc" -eq "$status" ] && { [ -z "$line" ] || grep -qF -- "$line" <<<"$out"; }; then
    echo "ok - $name"
    passed=$((passed + 1))
  else
    echo "FAIL - $name: exit $rc, expected $status${line:+ with the line: $line}"
    sed 's/^/    /' <<<"$out"
    failed=$((failed + 1))
  fi
}

make_tree "$work/base"
expect "the small tree as made passes" "$work/base" 0

# expect_bytes STATUS: each case read from the input (file | bytes in printf's %b escapes | the
# global the check must name) is a tree of its own, expected to end with STATUS.
expect_bytes() {
  local status="$1" file bytes name tree
  while IFS='|' read -r file bytes name; do
    [ -z "$file" ] && continue
    tree="$work/case$((passed + failed))"
    make_tree "$tree"
    mkdir -p "$(dirname "$tree/$file")"
    printf '%b' "$bytes" >>"$tree/$file"
    if [ "$status" -eq 1 ]; then
      expect "$file gets: $bytes" "$tree" 1 "$name is a mutable global with no kind"
    else
      expect "$file gets: $bytes" "$tree" 0
    fi
  done
}

# A mutable global the table does not list, in each form a header may declare one.
expect_bytes 1 <<'CASES'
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
src/store/point_queries.h|#pragma once\nnamespace store {\nextern QString TESTO_LETTO;\n}\n|TESTO_LETTO
src/store/detail/rules.hpp|extern int REGOLA;\n|REGOLA
CASES

# What is no mutable global at namespace scope passes unlisted.
expect_bytes 0 <<'CASES'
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
CASES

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

expect "the repository's own tree gives every global its kind" "$repo" 0

echo "$passed passed, $failed failed"
((failed == 0))
