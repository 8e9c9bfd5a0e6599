#pragma once

#include <QByteArray>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

// Makes a file, or a folder, unwritable while it lives. Permission bits do not stop root, so
// for root it is also marked immutable. ok() is false when that cannot be done here. The
// permission bits it had come back at the end.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString& path) : m_path(path.toLocal8Bit()) {
        struct stat status {};
        if (::stat(m_path.constData(), &status) == 0)
            m_mode = status.st_mode & 07777;
        ::chmod(m_path.constData(), m_mode & ~mode_t(0222));
        if (::geteuid() != 0) {
            m_ok = true;
            return;
        }
        m_ok = setImmutable(true);
        m_immutable = m_ok;
    }
    ~ReadOnlyFile() {
        if (m_immutable)
            setImmutable(false);
        ::chmod(m_path.constData(), m_mode);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool ok() const { return m_ok; }

private:
    bool setImmutable(bool on) {
        const int fd = ::open(m_path.constData(), O_RDONLY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    QByteArray m_path;
    mode_t m_mode = 0644;
    bool m_ok = false;
    bool m_immutable = false;
};

} // namespace testsupport
