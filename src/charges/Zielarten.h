#pragma once

#include <QByteArrayView>
#include <QMap>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

enum class Zielart : std::uint8_t { Ort, Fern, Mobil, Ausland, Sonder, Notruf };

inline constexpr std::size_t kAnzahlZielarten = 6;

// "Ort", "Fern", "Mobil", "Ausland", "Sonder", "Notruf".
QString ZielartName(Zielart art);

// The kind of destination of a dialled number, by its prefix in the German numbering plan.
// The settings section "Zielarten" adds prefixes or gives known ones another kind (key =
// prefix, value = kind); the longest matching prefix wins.
class Zielarten
{
public:
    explicit Zielarten(const QMap<QString, QString>& abschnitt = {});

    // Dashes do not count: the "0-" form of a line without spontaneous exchange access is
    // a leading 0.
    Zielart Bestimmen(QStringView rufnummer) const;
    Zielart Bestimmen(QByteArrayView rufnummer) const; // the log's bytes

private:
    struct Knoten
    {
        std::array<std::int32_t, 10> kinder{};
        std::optional<Zielart> art;
    };

    void Eintragen(QStringView vorwahl, Zielart art);
    template <typename Text>
    Zielart Suchen(const Text& rufnummer) const;

    std::vector<Knoten> knoten_{Knoten{}};
};
