#include "api/threaded_input_sink.h"

#include <algorithm>
#include <cmath>

namespace tavro {

ThreadedInputSink::ThreadedInputSink(qsizetype maxTextUnits, qsizetype maxQueuedTextUnits)
    : m_maxTextUnits(maxTextUnits), m_maxQueuedTextUnits(maxQueuedTextUnits), m_context(new QObject)
{
}

ThreadedInputSink::~ThreadedInputSink()
{
    delete m_context;
}

void ThreadedInputSink::startThread(const QString& name)
{
    m_thread.setObjectName(name);
    m_context->moveToThread(&m_thread);
    m_thread.start();
}

void ThreadedInputSink::post(std::function<void()> work)
{
    QMetaObject::invokeMethod(
        m_context, [work = std::move(work)] { work(); }, Qt::QueuedConnection);
}

void ThreadedInputSink::finish(std::function<void()> last)
{
    post([last = std::move(last)] {
        last();
        QThread::currentThread()->quit();
    });
    m_thread.wait();
}

void ThreadedInputSink::text(const QString& text)
{
    if (!available() || text.isEmpty())
        return;
    const QString bounded = typeable(text, m_maxTextUnits);
    const qsizetype units = bounded.size();
    if (m_queuedTextUnits + units > m_maxQueuedTextUnits)
        return;
    m_queuedTextUnits += units;
    post([this, bounded, generation = m_generation.load()] {
        typeText(bounded, generation);
        m_queuedTextUnits -= bounded.size();
    });
}

qsizetype ThreadedInputSink::pieceAt(const QString& text, qsizetype at, qsizetype pieceUnits)
{
    qsizetype units = std::min(pieceUnits, text.size() - at);
    if (at + units < text.size() && text.at(at + units - 1).isHighSurrogate())
        --units;
    return units;
}

int ThreadedInputSink::pixelAt(double fraction, int length)
{
    return int(std::clamp(std::floor(fraction * length), 0.0, double(std::max(0, length - 1))));
}

} // namespace tavro
