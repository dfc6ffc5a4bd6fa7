#pragma once

class Einstellungen;
class HauptSeiten;

// The designations of the extensions from the settings file, on every page that names them.
void BezeichnungenAnzeigen(const HauptSeiten& seiten, const Einstellungen& einstellungen);
