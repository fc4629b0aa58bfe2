// A yardstick for sufixada's throughput: writes a given number of bytes to
// standard output from memory, in 64 KiB blocks, and does nothing else.

#include <cerrno>
#include <cstdlib>
#include <cstring>

#ifdef _WIN32
#include <windows.h>

static long escreve(const char *b, unsigned long k)
{
	DWORD w = 0;
	return WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), b, k, &w, nullptr) ? static_cast<long>(w)
									     : -1;
}
#else
#include <unistd.h>

static long escreve(const char *b, unsigned long k)
{
	return write(STDOUT_FILENO, b, k);
}
#endif

int main(int argc, char *argv[])
{
	static char b[64 << 10];

	if (argc != 2)
		return 2;
	std::memset(b, 'x', sizeof b);
	auto n = std::strtoull(argv[1], nullptr, 10);
	while (n > 0) {
		auto k = n < sizeof b ? n : sizeof b;
		long w = escreve(b, static_cast<unsigned long>(k));
		if (w < 0 && errno == EINTR)
			continue;
		if (w <= 0)
			return 1;
		n -= static_cast<unsigned long long>(w);
	}
	return 0;
}
