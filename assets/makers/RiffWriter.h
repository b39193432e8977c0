#pragma once
// Little-endian RIFF bytes built in memory; a chunk's size is filled in when
// it is closed, so chunks can nest without their sizes known up front.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvalen::clipmaker {

class RiffWriter {
public:
    void fourcc(const char* code) { m_bytes.insert(m_bytes.end(), code, code + 4); }
    void u16(std::uint32_t v) { for (int i = 0; i < 2; ++i) m_bytes.push_back(std::uint8_t(v >> (8 * i))); }
    void u32(std::uint32_t v) { for (int i = 0; i < 4; ++i) m_bytes.push_back(std::uint8_t(v >> (8 * i))); }
    void bytes(const std::vector<std::uint8_t>& data) { m_bytes.insert(m_bytes.end(), data.begin(), data.end()); }

    // Opens a chunk (or LIST/RIFF with a form type); close() fills in its size.
    void open(const char* id, const char* type = nullptr);
    void close();
    std::size_t size() const { return m_bytes.size(); }
    const std::vector<std::uint8_t>& data() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
    std::vector<std::size_t> m_open;
};

}  // namespace orvalen::clipmaker
