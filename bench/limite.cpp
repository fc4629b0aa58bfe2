// The limit for sufixada's throughput: writes a given number of bytes to
// standard output from memory, in 64 KiB blocks, and does nothing else.

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

int main(int argc, char *argv[])
{
	static char b[64 << 10];

	if (argc != 2)
		return 2;
	std::memset(b, 'x', sizeof b);
	auto n = std::strtoull(argv[1], nullptr, 10);
	while (n > 0) {
		auto k = n < sizeof b ? n : sizeof b;
		ssize_t w = write(STDOUT_FILENO, b, k);
		if (w < 0 && errno == EINTR)
			continue;
		if (w <= 0)
			return 1;
		n -= static_cast<unsigned long long>(w);
	}
	return 0;
}
