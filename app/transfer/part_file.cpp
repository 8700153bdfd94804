#include "transfer/part_file.h"

#include "transfer/file_names.h"

#include <QFileInfo>

namespace tavro {

bool PartFile::create(const QString& dir, const QString& name)
{
    m_path = FileNames::uniquePath(dir, name);
    m_file.setFileName(FileNames::partPath(m_path));
    m_made = m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered);
    return m_made;
}

bool PartFile::append(const char* data, qint64 length)
{
    for (qint64 written = 0; written < length;) {
        const qint64 n = m_file.write(data + written, length - written);
        if (n <= 0)
            return false;
        written += n;
    }
    m_hasher->add(data, length);
    return true;
}

void PartFile::keep()
{
    m_file.close();
}

bool PartFile::reopen(qint64 bytes)
{
    const QFileInfo info(m_file.fileName());
    if (!m_made || info.isSymLink() || !info.isFile() || info.size() < bytes)
        return false;
    if (!m_file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return false;
    m_hasher.emplace();
    if (!m_file.resize(bytes) || !m_hasher->addFileStart(m_file, bytes) || !m_file.seek(bytes)) {
        m_file.close();
        return false;
    }
    return true;
}

bool PartFile::close()
{
    m_file.close();
    return m_file.error() == QFileDevice::NoError;
}

void PartFile::discard()
{
    m_file.close();
    if (m_made)
        QFile::remove(m_file.fileName());
}

} // namespace tavro
