#pragma once

#include "model/KonfigurationsAbbild.h"

// A believable 2620: firmware 2.00, 8 ports, three MSNs, a few forwardings.
KonfigurationsAbbild Beispielanlage(int ports = 8, int firmware = 200);
