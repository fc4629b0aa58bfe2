#include "motivo.hpp"

#include <cerrno>

const char *motivo(int e)
{
	switch (e) {
	case ENOSPC:
		return "nao ha espaco livre no dispositivo";
	case EPIPE:
		return "o leitor fechou o pipe";
	case EIO:
		return "erro de entrada/saida";
	case EFBIG:
		return "arquivo grande demais";
#ifdef EDQUOT // not every C library knows quotas
	case EDQUOT:
		return "cota de disco excedida";
#endif
	case EROFS:
		return "sistema de arquivos somente para leitura";
	case EACCES:
	case EPERM:
		return "permissao negada";
	case EBADF:
		return "descritor de arquivo invalido";
	case EINVAL:
		return "argumento invalido";
	default:
		return nullptr;
	}
}
