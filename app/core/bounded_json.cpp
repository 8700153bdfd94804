/*
 * Parses JSON in two passes. A SAX walk first feeds a handler that refuses text which nests too
 * deep or puts too many keys in one object, and the ordinary parse runs only on text the walk
 * accepted. The handler keeps a stack with one counter per open object or array, so closing a
 * nested value resumes the count of its parent.
 */
#include "core/bounded_json.h"

#include <string>
#include <vector>

namespace tavro::BoundedJson {

namespace {

// Counts nesting and keys as the text goes by; returning false stops the walk at once.
class BoundsCheck {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(number_integer_t) { return true; }
    bool number_unsigned(number_unsigned_t) { return true; }
    bool number_float(number_float_t, const string_t&) { return true; }
    bool string(string_t&) { return true; }
    bool binary(binary_t&) { return true; }

    bool start_object(std::size_t) { return enter(); }
    // A key arrives only while its object is open, so back() is that object's counter. The 64th
    // key passes and the 65th ends the walk; a repeated key counts again.
    bool key(string_t&) { return ++m_open.back() <= maxKeysPerObject; }
    bool end_object() { return leave(); }
    bool start_array(std::size_t) { return enter(); }
    bool end_array() { return leave(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    bool enter()
    {
        // Tested before the push: with 32 levels open, the next opening bracket is refused.
        if (m_open.size() >= maxDepth)
            return false;
        m_open.push_back(0);
        return true;
    }
    bool leave()
    {
        m_open.pop_back();
        return true;
    }

    std::vector<std::size_t> m_open; // per open object or array: keys seen so far
};

} // namespace

bool withinBounds(const char* begin, const char* end)
{
    BoundsCheck check;
    try {
        return Json::sax_parse(begin, end, &check);
    } catch (const Json::exception&) {
        return false;
    }
}

std::optional<Json> parse(const char* begin, const char* end)
{
    if (!withinBounds(begin, end))
        return std::nullopt;
    // With exceptions off, a failure comes back as a discarded value instead of a throw.
    Json value = Json::parse(begin, end, nullptr, false);
    if (value.is_discarded())
        return std::nullopt;
    return value;
}

std::optional<Json> parse(const QByteArray& text)
{
    return parse(text.constData(), text.constData() + text.size());
}

} // namespace tavro::BoundedJson
