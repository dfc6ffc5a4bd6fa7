#pragma once

class Einstellungen;
struct Steuerlisten;

// The names of the extensions from the settings file, on every page that lists the
// extensions by name. The program never writes them; they are kept by hand in the file.
void BezeichnungenAnzeigen(const Steuerlisten& listen, const Einstellungen& einstellungen);
