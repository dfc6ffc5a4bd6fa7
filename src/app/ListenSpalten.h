#pragma once

class QWidget;

// Gives the report lists of the pages (speed dials, connections) their column widths,
// which a form cannot hold. Called once after the pages have been built; a list whose page
// does not exist is skipped.
void ListenSpaltenEinrichten(QWidget& fenster);
