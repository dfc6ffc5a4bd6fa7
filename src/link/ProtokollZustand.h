#pragma once

#include <cstdint>

// What the next block from the telephone system is. There is one such value for the
// whole program: every request sets it before it sends, so that even an early answer is
// dispatched right, and the receive handler looks at nothing else. Values outside the
// list are treated like pzRuhe.
enum ProtokollZustand : std::uint8_t {
    pzGrundkonfiguration = 0,
    pzEndgeraetekonfiguration = 1,
    pzGebuehreninformationen = 2,
    pzKurzwahlBeginn = 3,
    pzKurzwahlEintrag = 4,
    pzDiagnose = 5,
    pzRuhe = 6,
};
