#pragma once

// A WAV file of 48 kHz stereo, 16-bit samples, written as sound arrives; its sizes are put in the header
// when it is closed (the destructor closes it).

#include "core/result.h"

#include <QFile>
#include <QString>

namespace tavro {

class SoundWavFile {
public:
    static Result<std::unique_ptr<SoundWavFile>> create(const QString& path);
    ~SoundWavFile();

    // `frames` frames of interleaved stereo samples, clipped to -1..1.
    void write(const float* samples, int frames);
    qint64 frames() const { return m_frames; }

private:
    SoundWavFile() = default;
    void writeHeader();

    QFile m_file;
    qint64 m_frames = 0;
};

} // namespace tavro
