#!/usr/bin/env bash
# The layer check (scripts/check-layers) on small trees: every way of writing an include that runs
# against the layers is caught, the includes that follow them are not, and the repository's own
# tree passes. Each case starts from a tree that passes and adds one line (or a few bytes, or a
# symbolic link) to it.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
check="$repo/scripts/check-layers"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
passed=0 failed=0

# A tree with a few layers, the conversion's two exceptions and, in the conversion, includes that
# follow the layers written in each form the check must read: quoted and in angle brackets, through
# the include folder and relative to the file, a library's header.
make_tree() {
  local t="$1"
  mkdir -p "$t/docs" "$t/src"/{platform,store,buslink,links,shell,linkeditor}
  cat >"$t/docs/ARCHITECTURE.md" <<'EOF'
<!-- layers:begin -->
| layer | folders |
|---|---|
| 1 | `platform` |
| 2 | `store` |
| 3 | `buslink` |
| 4 | `links` |
| 6 | `shell`, `linkeditor` |
<!-- layers:end -->
<!-- layer-exceptions:begin -->
- `store/old_conversion.cpp` → `links/link_*.h`: the conversion rebuilds each old link.
- `store/old_conversion.cpp` → `buslink/link_*.h`: and builds its programming strings.
<!-- layer-exceptions:end -->
EOF
  local h
  for h in platform/database.h store/module_buffer.h buslink/link_strings.h links/link_record.h \
           shell/form1.h shell/form3.h linkeditor/link_save.h; do
    echo '#pragma once' >"$t/src/$h"
  done
  cat >"$t/src/store/old_conversion.cpp" <<'EOF'
#include "store/module_buffer.h"
#include "module_buffer.h"
#include "../platform/database.h"
#include <platform/database.h>
#include "links/link_record.h"
#include <buslink/link_strings.h>
#include <QString>
#include <vector>
EOF
  echo '#include "../store/module_buffer.h"' >"$t/src/shell/form3.cpp"
}

# Runs the check on tree $1; the case passes when its exit status is $2 and, for a failure, its
# output holds the line $3 (so a tree that fails for another reason does not count).
expect() {
  local name="$1" tree="$2" status="$3" line="${4:-}" out rc
  out="$(bash "$check" "$tree" 2>&1)"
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
expect "the small tree as made follows the layers" "$work/base" 0

# file | line added to it | what the check must print. @SRC@ stands for the tree's src/ folder.
against='AGAINST THE LAYERS:'
while IFS='|' read -r file added printed; do
  [ -z "$file" ] && continue
  tree="$work/case$((passed + failed))"
  make_tree "$tree"
  mkdir -p "$(dirname "$tree/$file")"
  printf '%s\n' "${added//@SRC@/$tree/src}" >>"$tree/$file"
  expect "$file gets: $added" "$tree" 1 "$printed"
done <<EOF
src/store/module_save.cpp|#include <shell/form3.h>|$against src/store/module_save.cpp -> shell/form3.h
src/store/module_save.cpp|#include "../shell/form1.h"|$against src/store/module_save.cpp -> shell/form1.h
src/store/module_save.cpp|#include "../platform/../shell/form1.h"|$against src/store/module_save.cpp -> shell/form1.h
src/store/module_save.cpp|#include <store/../shell/form1.h>|$against src/store/module_save.cpp -> shell/form1.h
src/store/module_save.cpp|#include "@SRC@/shell/form1.h"|$against src/store/module_save.cpp -> shell/form1.h
src/store/module_save.cpp|#include"shell/form3.h"|$against src/store/module_save.cpp -> shell/form3.h
src/store/module_save.cpp|  #  include <shell/form3.h> // the home window|$against src/store/module_save.cpp -> shell/form3.h
src/store/module_save.cpp|%:include "shell/form3.h"|$against src/store/module_save.cpp -> shell/form3.h
src/store/module_save.cpp|/* the home window */ #include "shell/form3.h"|$against src/store/module_save.cpp -> shell/form3.h
src/store/module_save.cpp|#include_next <shell/form3.h>|$against src/store/module_save.cpp -> shell/form3.h
src/store/module_save.cpp|#include FORM3_HEADER|src/store/module_save.cpp: #include FORM3_HEADER
src/store/module_rules.hpp|#include "shell/form3.h"|$against src/store/module_rules.hpp -> shell/form3.h
src/store/module_rules.hh|#include "shell/form3.h"|$against src/store/module_rules.hh -> shell/form3.h
src/store/module_rules.hxx|#include "shell/form3.h"|$against src/store/module_rules.hxx -> shell/form3.h
src/store/module_rules.cc|#include "shell/form3.h"|$against src/store/module_rules.cc -> shell/form3.h
src/store/module_rules.cxx|#include "shell/form3.h"|$against src/store/module_rules.cxx -> shell/form3.h
src/store/module_rules.ipp|#include "shell/form3.h"|$against src/store/module_rules.ipp -> shell/form3.h
src/store/module_rules.inl|#include "shell/form3.h"|$against src/store/module_rules.inl -> shell/form3.h
src/store/module_rules|#include "shell/form3.h"|$against src/store/module_rules -> shell/form3.h
src/store/detail/module_rules.h|#include "shell/form3.h"|$against src/store/detail/module_rules.h -> shell/form3.h
src/store/old_conversion.cpp|#include "linkeditor/link_save.h"|$against src/store/old_conversion.cpp -> linkeditor/link_save.h
src/store/old_conversion.cpp|#include "../linkeditor/link_save.h"|$against src/store/old_conversion.cpp -> linkeditor/link_save.h
src/store/old_conversion.cpp|#include "links/../linkeditor/link_save.h"|$against src/store/old_conversion.cpp -> linkeditor/link_save.h
src/module_rules.h|#include "shell/form3.h"|src/module_rules.h: the file lies outside the folders of the layers
src/tools/module_rules.h|#include "store/module_buffer.h"|src/tools: the folder has no layer
EOF

# The compiler reads the source after folding it: a byte-order mark dropped, CR, CR LF and LF all
# ending a line, a backslash before a line end joining the lines, each comment made one space
# (string and character literals kept whole). Each form below brings the home window's header into a
# store file and builds under -Werror; in the last ones "/*" stands in a literal, where it opens no
# comment to hide the include (also after a character literal holding a quote: a reader that took
# that quote for a string's start would end the string at the next quote and find "/*" outside it,
# a comment hiding the include). file | bytes written to it, in printf's %b escapes.
# expect_bytes STATUS: each case read from the input is a tree of its own, expected to end with
# STATUS (1: the home window's header reported in that file).
expect_bytes() {
  local status="$1" file bytes tree
  while IFS='|' read -r file bytes; do
    [ -z "$file" ] && continue
    tree="$work/case$((passed + failed))"
    make_tree "$tree"
    printf '%b' "$bytes" >>"$tree/$file"
    if [ "$status" -eq 1 ]; then
      expect "$file gets: $bytes" "$tree" 1 "$against $file -> shell/form3.h"
    else
      expect "$file gets: $bytes" "$tree" 0
    fi
  done
}
expect_bytes 1 <<'EOF'
src/store/module_save.cpp|#inc\\\nlude "shell/form3.h"\n
src/store/module_save.cpp|#\\\ninclude "shell/form3.h"\n
src/store/module_save.cpp|#/* the home window */include "shell/form3.h"\n
src/store/module_save.cpp|/* the home\n   window */ #include "shell/form3.h"\n
src/store/module_save.cpp|// the store's rules\r#include "shell/form3.h"\r
src/store/module_save.cpp|\xef\xbb\xbf#include "shell/form3.h"\n
src/store/module_save.cpp|// a\0b\n#include "shell/form3.h"\n
src/store/module_rules.h|#pragma GCC system_header\n#import "shell/form3.h"\n
src/store/module_save.cpp|const char *open = "/*";\n#include "shell/form3.h"\n
src/store/module_save.cpp|const char quote = '"';\n#include "shell/form3.h"\n
src/store/module_save.cpp|const char q = '"', *open = "/*";\n#include "shell/form3.h"\n
src/store/module_save.cpp|auto note = R"x(a "/*" b)x";\n#include "shell/form3.h"\n
src/store/module_save.cpp|#include <shell//form3.h>\n
EOF

# Text the compiler does not read as an include is not judged: a tree with it passes.
expect_bytes 0 <<'EOF'
src/store/module_save.cpp|/* the old way:\n#include "shell/form3.h"\n*/\n
src/store/module_save.cpp|// the old way: \\\n#include "shell/form3.h"\n
src/store/module_save.cpp|auto text = R"(\n#include "shell/form3.h"\n)";\n
src/store/module_save.cpp|auto text = "\\\n#include \\"shell/form3.h\\"";\n
EOF

# The compiler opens a header through a symbolic link as the file it points to, and the build
# globs the folders' sources through them: src/ holds none, neither to a file nor to a folder.
# link | what it points to | line added to a store file.
while IFS='|' read -r link to added; do
  [ -z "$link" ] && continue
  tree="$work/case$((passed + failed))"
  make_tree "$tree"
  ln -s "$to" "$tree/$link"
  printf '%s\n' "$added" >>"$tree/src/store/module_save.cpp"
  expect "$link -> $to, then $added" "$tree" 1 "$link: a symbolic link"
done <<'EOF'
src/store/home_window.h|../shell/form3.h|#include "store/home_window.h"
src/store/windows|../shell|#include "store/windows/form3.h"
EOF

# The old exception `*/link_*.h` let the conversion reach any folder's link_ header, the windows'
# included: an exception names the folder of the header it allows.
tree="$work/broad"
make_tree "$tree"
sed -i 's|`buslink/link_\*.h`|`*/link_*.h`|' "$tree/docs/ARCHITECTURE.md"
echo '#include "linkeditor/link_save.h"' >>"$tree/src/store/old_conversion.cpp"
expect "an exception whose header's folder is a pattern is refused" "$tree" 1 \
  'exception does not name the folder of its header: store/old_conversion.cpp → */link_*.h'

# An exception's `*` stays within one folder.
tree="$work/deep"
make_tree "$tree"
mkdir -p "$tree/src/links/link_old"
echo '#pragma once' >"$tree/src/links/link_old/x.h"
sed -i 's|`links/link_\*.h`|`links/*`|' "$tree/docs/ARCHITECTURE.md"
echo '#include "links/link_old/x.h"' >>"$tree/src/store/old_conversion.cpp"
expect "an exception's pattern does not reach into a folder below" "$tree" 1 \
  "$against src/store/old_conversion.cpp -> links/link_old/x.h"

expect "the repository's own tree follows the layers" "$repo" 0

echo "$passed passed, $failed failed"
((failed == 0))
