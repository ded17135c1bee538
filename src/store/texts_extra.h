#pragma once
// Messages that the numbered text table does not hold, in the language of LINGUA
// (Italian unless French is in force).

#include <QString>

namespace store {

enum TestoExtra {
    kIndirizzoLanNonValido = 1,  // LAN address or TCP port that cannot be used
};

QString TESTO_EXTRA(int n);

} // namespace store
