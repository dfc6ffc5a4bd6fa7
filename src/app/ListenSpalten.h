#pragma once

class QTableView;
class QWidget;

// Gives the report lists below fenster (speed dials, connections) the column widths their
// forms declare (FormularEigenschaft::SpaltenBreiten). Called once after the pages have been
// built; a list whose page does not exist is not there.
void ListenSpaltenEinrichten(QWidget& fenster);

// Rows of one line each, as in a report list, for a table view that shows a list: it keeps
// nothing per row, where a tree view lays every row out again each time one is added.
void BerichtszeilenEinrichten(QTableView& liste);
