// An amount as a company file holds it: one exact type that never turns into a float by itself.
#pragma once

namespace db {

// The stored double of a money field. It converts to nothing implicitly (not to float, not to
// double): a single read of an amount does not compile. The double is read by name, and the
// single-precision core takes its single by another name.
class Importe {
public:
    constexpr Importe() = default;
    constexpr explicit Importe(double valor) : m_valor(valor) {}

    // The amount itself, exact.
    constexpr double doble() const { return m_valor; }
    // The single the single-precision core works the amount as below the limit.
    constexpr float simple() const { return float(m_valor); }

    template <class T>
    operator T() const = delete;

    constexpr bool operator==(const Importe &) const = default;

private:
    double m_valor = 0;
};

} // namespace db
