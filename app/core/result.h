#pragma once

#include <QString>
#include <concepts>
#include <type_traits>
#include <utility>
#include <variant>

namespace tavro {

// Why an operation failed, in words that may be shown to the user as they are.
class Error {
public:
    explicit Error(QString text) : m_text(std::move(text)) {}
    const QString& text() const { return m_text; }
    bool operator==(const Error&) const = default;

private:
    QString m_text;
};

// The outcome of an operation: the value it produced, or the error that replaced it. Failures are values;
// nothing throws. `Result<>` carries no value: made with no argument it is success.
template <typename T = std::monostate, typename E = Error> class Result {
    static_assert(!std::is_same_v<T, E>, "a value and an error of the same type cannot be told apart");

public:
    Result() requires std::same_as<T, std::monostate> {}
    Result(T value) : m_v(std::in_place_index<0>, std::move(value)) {}
    Result(E error) : m_v(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return m_v.index() == 0; }
    explicit operator bool() const { return ok(); }
    // Only when ok().
    const T& value() const { return std::get<0>(m_v); }
    T& value() { return std::get<0>(m_v); }
    // Only when !ok().
    const E& error() const { return std::get<1>(m_v); }

    friend bool operator==(const Result&, const Result&) = default;

private:
    std::variant<T, E> m_v;
};

} // namespace tavro
