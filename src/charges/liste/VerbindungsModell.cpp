/*
 * Rows are added when a call begins and filled in later, so the row number that Anhaengen returns
 * is the handle for Abrechnen and Markieren. It stays valid because nothing here removes or moves
 * a row. Reasons are kept once in gruende_ and rows refer to them by position, so entries there
 * must not be removed or reordered either. Each change is announced to the views, which then fetch
 * the new state through data().
 */
#include "VerbindungsModell.h"

#include <QColor>

#include <algorithm>

namespace {

const std::array<QString, VerbindungsModell::kSpalten> kKoepfe{
    QStringLiteral("Zeit"),      QStringLiteral("NSt."),   QStringLiteral("Rufnummer"), QStringLiteral("Name"),
    QStringLiteral("Einheiten"), QStringLiteral("Kosten"), QStringLiteral("Dauer")};

} // namespace

template <std::size_t N>
void VerbindungsModell::KurzerText<N>::Setzen(const QString& text)
{
    // Cut at N UTF-16 units: a name of 25 keeps its first 20. Units behind laenge may be left from
    // an earlier text, as Text() reads only up to laenge.
    laenge = static_cast<std::uint8_t>(std::min<qsizetype>(text.size(), N));
    std::copy_n(text.utf16(), laenge, zeichen.begin());
}

VerbindungsModell::VerbindungsModell(QLocale locale, QObject* parent)
    : QAbstractTableModel(parent)
    , locale_(std::move(locale))
{
}

int VerbindungsModell::Anhaengen(const QDateTime& beginn, int nebenstelle, const QString& nummer, const QString& name)
{
    // The count before adding is the new row's number: with 3 rows present it is 3. Qt requires
    // beginInsertRows before zeilen_ grows and endInsertRows after it.
    const int zeile = rowCount();
    beginInsertRows({}, zeile, zeile);
    Zeile& z = zeilen_.emplace_back();
    z.beginn = beginn;
    z.nebenstelle = static_cast<std::uint8_t>(nebenstelle);
    z.nummer.Setzen(nummer);
    z.name.Setzen(name);
    endInsertRows();
    return zeile;
}

void VerbindungsModell::Abrechnen(int zeile, const Verbindungsgebuehren& gebuehren)
{
    if (zeile < 0 || zeile >= rowCount())
        return;
    Zeile& z = zeilen_[static_cast<std::size_t>(zeile)];
    z.abgerechnet = true;
    z.einheiten = gebuehren.einheiten;
    z.kosten = gebuehren.kosten;
    z.sekunden = gebuehren.sekunden;
    // Only columns 4 to 6 depend on the charges.
    emit dataChanged(index(zeile, 4), index(zeile, kSpalten - 1), {Qt::DisplayRole});
}

void VerbindungsModell::Markieren(int zeile, const QString& grund)
{
    if (zeile < 0 || zeile >= rowCount() || grund.isEmpty())
        return;
    Zeile& z = zeilen_[static_cast<std::size_t>(zeile)];
    // A row marked "A" and then "B" points to a new entry "A, B"; "A" itself stays, since other
    // rows may use it.
    const QString bisher = Warnung(zeile);
    const QString gesamt = bisher.isEmpty() ? grund : bisher + QStringLiteral(", ") + grund;
    // Reasons come from a few rules and their combinations, so the table stays short; a
    // strange settings file that made it overflow loses the reason, never a row.
    qsizetype stelle = gruende_.indexOf(gesamt);
    if (stelle < 0) {
        // The index plus 1 must fit into a byte, so 255 entries use up 1 to 255. A text already in
        // the table can still be assigned when it is full.
        if (gruende_.size() >= 255)
            return;
        gruende_.append(gesamt);
        stelle = gruende_.size() - 1;
    }
    z.grund = static_cast<std::uint8_t>(stelle + 1);
    // The whole row, because data() gives colour and tool tip without regard to the column.
    emit dataChanged(index(zeile, 0), index(zeile, kSpalten - 1), {Qt::ForegroundRole, Qt::ToolTipRole});
}

QString VerbindungsModell::Warnung(int zeile) const
{
    if (zeile < 0 || zeile >= rowCount())
        return {};
    const std::uint8_t grund = zeilen_[static_cast<std::size_t>(zeile)].grund;
    return grund == 0 ? QString() : gruende_[grund - 1];
}

QString VerbindungsModell::Rufnummer(int zeile) const
{
    return zeile >= 0 && zeile < rowCount() ? zeilen_[static_cast<std::size_t>(zeile)].nummer.Text() : QString();
}

int VerbindungsModell::Nebenstelle(int zeile) const
{
    return zeile >= 0 && zeile < rowCount() ? zeilen_[static_cast<std::size_t>(zeile)].nebenstelle : 0;
}

int VerbindungsModell::rowCount(const QModelIndex& parent) const
{
    // Qt asks for the children of cells too; a flat table has none.
    return parent.isValid() ? 0 : static_cast<int>(zeilen_.size());
}

int VerbindungsModell::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kSpalten;
}

QVariant VerbindungsModell::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= kSpalten)
        return {};
    const Zeile& z = zeilen_[static_cast<std::size_t>(index.row())];
    if (role == Qt::ForegroundRole)
        return z.grund == 0 ? QVariant() : QVariant(QColor(Qt::red));
    if (role == Qt::ToolTipRole)
        return z.grund == 0 ? QVariant() : QVariant(gruende_[z.grund - 1]);
    if (role != Qt::DisplayRole)
        return {};
    // abgerechnet tells a call that cost 0 from one whose charges are still unknown; only the
    // latter leaves the last columns empty.
    std::optional<Verbindungsgebuehren> gebuehren;
    if (z.abgerechnet)
        gebuehren = Verbindungsgebuehren{z.einheiten, z.kosten, z.sekunden};
    const auto texte = VerbindungsZeile(z.beginn, z.nebenstelle, z.nummer.Text(), z.name.Text(), gebuehren, locale_);
    return texte[static_cast<std::size_t>(index.column())];
}

QVariant VerbindungsModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers and other roles keep Qt's defaults.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kSpalten)
        return QAbstractTableModel::headerData(section, orientation, role);
    return kKoepfe[static_cast<std::size_t>(section)];
}
