#pragma once

#include "charges/Verbindungstexte.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QLocale>
#include <QStringList>

#include <array>
#include <deque>

// The rows of the list "Verbindungen": one compact record per call, its texts written only
// when a row is drawn. The list lives as long as the program and rows are only ever added,
// so a row must cost little: a program that sits in the tray for a year collects tens of
// thousands of them.
class VerbindungsModell final : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int kSpalten = 7;
    // The longest number the number column can show: a 20-digit speed dial behind "0-",
    // with room to spare. A longer one is cut.
    static constexpr int kNummerLaenge = 24;
    static constexpr int kNameLaenge = 20;

    explicit VerbindungsModell(QLocale locale = QLocale::system(), QObject* parent = nullptr);

    // A row without charges; nebenstelle 21..28. Returns its row number.
    int Anhaengen(const QDateTime& beginn, int nebenstelle, const QString& nummer, const QString& name);
    // Fills the columns "Einheiten", "Kosten" and "Dauer" of row zeile.
    void Abrechnen(int zeile, const Verbindungsgebuehren& gebuehren);
    // Marks row zeile as a call that looks wrong: red, with grund as its tool tip. A second
    // reason joins the first.
    void Markieren(int zeile, const QString& grund);
    QString Warnung(int zeile) const;
    QString Rufnummer(int zeile) const;
    int Nebenstelle(int zeile) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    template <std::size_t N>
    struct KurzerText
    {
        std::array<char16_t, N> zeichen{};
        std::uint8_t laenge = 0;

        void Setzen(const QString& text);
        QString Text() const { return QString(reinterpret_cast<const QChar*>(zeichen.data()), laenge); }
    };

    struct Zeile
    {
        QDateTime beginn; // local time, held without a heap block
        KurzerText<kNummerLaenge> nummer;
        KurzerText<kNameLaenge> name;
        std::uint8_t nebenstelle = 0;
        bool abgerechnet = false;
        // 0 for none, else 1 + its index in gruende_: a handful of reasons serves every row.
        std::uint8_t grund = 0;
        std::int32_t sekunden = 0;
        std::int32_t einheiten = 0;
        double kosten = 0.0;
    };

    // A deque grows block by block: no row is ever copied again, and adding costs the
    // same however long the list is.
    std::deque<Zeile> zeilen_;
    QStringList gruende_;
    QLocale locale_;
};
