/*
 * Keeps the program's simple number settings, each described by one row of a constant table
 * indexed by the Option enum: the row names a section and key and gives the value returned while
 * nothing is stored. The private get and set look the row up and hand it to mRegistry, and a macro
 * gives each enumerator a public Get and Set function. A compile-time check keeps table and enum
 * in step. RangeLimit turns a range index into the largest number with that many digits.
 */
#include "store/mOptions.h"

#include <array>
#include <cstddef>

#include "store/mRegistry.h"

namespace {
// The simple options: numbers stored each under a name of their own, with a default.
enum class Option {
    GameSave,
    EnableInc,
    EnableFin,
    ShowTime,
    ShowScore,
    ShowMoves,
    ShowCardsLeft,
    RangeIndex,
    ShowToolbar,
    AutoPlay,
};

// The section is held by address because the table is constexpr: a QString cannot be built at
// compile time, but the address of a static one is a constant.
struct SimpleOption {
    Option option;
    const QString *section;
    const char *name;
    std::int16_t defaultValue;
};

// Where each simple option is stored and what it is while it was never stored, in the
// order of Option.
constexpr std::array kSimpleOptions{
    SimpleOption{Option::GameSave, &mOptions::kSection, "GameSave", 1},
    SimpleOption{Option::EnableInc, &mOptions::kSection, "EnableInc", 1},
    SimpleOption{Option::EnableFin, &mOptions::kSection, "EnableFin", 1},
    SimpleOption{Option::ShowTime, &mOptions::kSection, "ShowTime", 1},
    SimpleOption{Option::ShowScore, &mOptions::kSection, "ShowScore", 1},
    SimpleOption{Option::ShowMoves, &mOptions::kSection, "ShowMoves", 1},
    SimpleOption{Option::ShowCardsLeft, &mOptions::kSection, "ShowCardsLeft", 1},
    SimpleOption{Option::RangeIndex, &mOptions::kSection, "RangeIndex", 6},
    SimpleOption{Option::ShowToolbar, &mOptions::kSection, "ShowToolbar", 1},
    SimpleOption{Option::AutoPlay, &mOptions::kSection, "AutoPlay", 1},
};

// Proves at compile time that row i holds Option i, which simple() relies on to index by the
// enum's value; the last check catches a table shorter than the enum, as long as AutoPlay stays
// the last enumerator.
constexpr bool inOptionOrder()
{
    for (std::size_t i = 0; i < kSimpleOptions.size(); ++i) {
        if (kSimpleOptions[i].option != static_cast<Option>(i))
            return false;
    }
    return kSimpleOptions.back().option == Option::AutoPlay;
}
static_assert(inOptionOrder(), "every option has its row, at its own place");

// Indexes without a bounds check; every enumerator has its row by the static_assert above.
const SimpleOption &simple(Option option)
{
    return kSimpleOptions[static_cast<std::size_t>(option)];
}

std::int16_t get(Context &ctx, Option option)
{
    const SimpleOption &o = simple(option);
    return mRegistry::GetRegInteger(ctx, *o.section, QString::fromLatin1(o.name), o.defaultValue);
}

void set(Context &ctx, Option option, std::int16_t value)
{
    const SimpleOption &o = simple(option);
    mRegistry::SetRegInteger(ctx, *o.section, QString::fromLatin1(o.name), value);
}
} // namespace

namespace mOptions {

// The named getter and setter of an option.
#define SIMPLE_OPTION(Name)                                                                                            \
    std::int16_t Get##Name(Context &ctx)                                                                               \
    {                                                                                                                  \
        return get(ctx, Option::Name);                                                                                 \
    }                                                                                                                  \
    void Set##Name(Context &ctx, std::int16_t value)                                                                   \
    {                                                                                                                  \
        set(ctx, Option::Name, value);                                                                                 \
    }
// Each name must be an Option enumerator, or the expansion does not compile.
SIMPLE_OPTION(GameSave)
SIMPLE_OPTION(EnableInc)
SIMPLE_OPTION(EnableFin)
SIMPLE_OPTION(ShowTime)
SIMPLE_OPTION(ShowScore)
SIMPLE_OPTION(ShowMoves)
SIMPLE_OPTION(ShowCardsLeft)
SIMPLE_OPTION(RangeIndex)
SIMPLE_OPTION(ShowToolbar)
SIMPLE_OPTION(AutoPlay)
#undef SIMPLE_OPTION

std::int64_t RangeLimit(int n)
{
    // An index outside the allowed range yields 0 instead of raising.
    if (n < kMinRangeIndex || n > kMaxRangeIndex)
        return 0;
    // Builds ten to the power n and subtracts one: n = 3 goes 1, 10, 100, 1000 and returns 999,
    // the largest three-digit number.
    std::int64_t limit = 1;
    for (int i = 0; i < n; ++i)
        limit *= 10;
    return limit - 1;
}

} // namespace mOptions
