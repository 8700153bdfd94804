/*
 * Writes float samples to a file as 16-bit PCM behind a header of fixed length. create writes that
 * header with zero sizes, write appends samples and counts frames in m_frames, and the destructor
 * writes the header again over the first one with the sizes then known.
 */
#include "viewer/sound_wav_file.h"

#include "channel/native_sound.h"

#include <QCoreApplication>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace tavro {

namespace {
void put16(QByteArray& b, quint16 v)
{
    char bytes[2];
    qToLittleEndian(v, bytes);
    b.append(bytes, 2);
}
void put32(QByteArray& b, quint32 v)
{
    char bytes[4];
    qToLittleEndian(v, bytes);
    b.append(bytes, 4);
}
} // namespace

Result<std::unique_ptr<SoundWavFile>> SoundWavFile::create(const QString& path)
{
    std::unique_ptr<SoundWavFile> f(new SoundWavFile);
    f->m_file.setFileName(path);
    if (!f->m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Error(QCoreApplication::translate("SoundWavFile", "Cannot write %1: %2")
                         .arg(path, f->m_file.errorString()));
    f->writeHeader();
    return f;
}

SoundWavFile::~SoundWavFile()
{
    // The header has the same length whatever the sizes, so rewriting it at the start leaves the
    // samples untouched.
    m_file.seek(0);
    writeHeader();
    m_file.close();
}

void SoundWavFile::writeHeader()
{
    constexpr int channels = SoundFormat::channels;
    // The cap leaves room for the 36 added below, so the RIFF size cannot wrap in its 32 bits.
    const quint32 dataBytes = quint32(std::min<qint64>(m_frames * channels * 2, 0xffffffffLL - 36));
    QByteArray h;
    h.append("RIFF");
    // 36 counts the header bytes after this field: 4 for WAVE, 24 for the format chunk, 8 for the
    // data chunk's head.
    put32(h, 36 + dataBytes);
    h.append("WAVEfmt ");
    put32(h, 16);
    put16(h, 1); // PCM
    put16(h, channels);
    put32(h, SoundFormat::rate);
    put32(h, SoundFormat::rate * channels * 2);
    put16(h, channels * 2);
    put16(h, 16);
    h.append("data");
    put32(h, dataBytes);
    m_file.write(h);
}

void SoundWavFile::write(const float* samples, int frames)
{
    std::vector<char> out(size_t(frames) * SoundFormat::channels * 2);
    for (size_t i = 0; i < size_t(frames) * SoundFormat::channels; ++i) {
        // Clamped first, since a value beyond full scale would not fit 16 bits; 1.0 becomes 32767
        // and -1.0 becomes -32767.
        const float s = std::clamp(samples[i], -1.0f, 1.0f);
        qToLittleEndian(qint16(std::lround(s * 32767.0f)), out.data() + 2 * i);
    }
    m_file.write(out.data(), qint64(out.size()));
    m_frames += frames;
}

} // namespace tavro
