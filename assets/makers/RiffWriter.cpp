/*
 * Nests chunks by stacking the offsets of their size fields, so each close() ends the innermost
 * open chunk and needs a matching open().
 */
#include "assets/makers/RiffWriter.h"

namespace orvalen::clipmaker {

void RiffWriter::open(const char* id, const char* type)
{
    fourcc(id);
    m_open.push_back(m_bytes.size());
    u32(0);
    if (type)
        fourcc(type);
}

void RiffWriter::close()
{
    const std::size_t at = m_open.back();
    m_open.pop_back();
    const std::uint32_t size = std::uint32_t(m_bytes.size() - at - 4);
    for (int i = 0; i < 4; ++i)
        m_bytes[at + i] = std::uint8_t(size >> (8 * i));
    // The pad byte stays out of the chunk's own size.
    if (size % 2)
        m_bytes.push_back(0);
}

}  // namespace orvalen::clipmaker
