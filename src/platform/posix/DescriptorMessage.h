#pragma once

#include <cstring>

#include <sys/socket.h>

namespace ostrel::platform
{
/** A message over a socket of one word, in place, and one descriptor beside it in the ancillary data, which the system
    turns into one of the receiver's own. For sendmsg and recvmsg; it points into itself, so it stays where it is made.
*/
class DescriptorMessage
{
public:
    DescriptorMessage(void* word, std::size_t bytes) : piece{word, bytes}
    {
        message.msg_iov = &piece;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
    }

    DescriptorMessage(const DescriptorMessage&) = delete;
    DescriptorMessage& operator=(const DescriptorMessage&) = delete;

    msghdr* get() noexcept { return &message; }

    /** For a message to be sent. */
    void setDescriptor(int descriptor) noexcept
    {
        auto* header = CMSG_FIRSTHDR(&message);
        header->cmsg_level = SOL_SOCKET;
        header->cmsg_type = SCM_RIGHTS;
        header->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(header), &descriptor, sizeof descriptor);
    }

    /** For a message received: its descriptor, or -1 if it came without one. */
    int getDescriptor() const noexcept
    {
        int descriptor = -1;
        if (const auto* header = CMSG_FIRSTHDR(&message); header != nullptr && header->cmsg_level == SOL_SOCKET
                                                          && header->cmsg_type == SCM_RIGHTS
                                                          && header->cmsg_len == CMSG_LEN(sizeof(int)))
            std::memcpy(&descriptor, CMSG_DATA(header), sizeof descriptor);
        return descriptor;
    }

private:
    iovec piece;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};
};
} // namespace ostrel::platform
