#pragma once

// Status messages the link reports itself, by their numbers in the message table.
namespace LinkMeldung {
inline constexpr int SchnittstelleNichtBeschreibbar = 36; // "Schnittstelle %s kann nicht beschrieben werden"
inline constexpr int ArtFehler = 2;
} // namespace LinkMeldung
