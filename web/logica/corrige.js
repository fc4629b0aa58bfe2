// corrige.sh, the script of casos.zip that grades a program on the cases
// in a plain POSIX shell: its text, byte for byte.

export const CORRIGE = `#!/bin/sh
# corrige.sh: roda um programa em cada caso desta pasta e compara o que ele
# escreve, byte a byte, com a saída esperada.
#
# Uso: sh corrige.sh PROGRAMA [SEGUNDOS]
#
# Cada caso NNN tem NNN.saida, a saída esperada, e NNN.arg, o argumento
# (sem NNN.arg, o programa roda sem argumento). O programa roda como
# ./sufixada, numa pasta temporária, com SEGUNDOS (5) de limite por caso.
# Sai com 0 se todos os casos passam, 1 se algum falha e 2 num erro de uso.

LC_ALL=C
export LC_ALL

uso() {
	echo "Uso: sh corrige.sh PROGRAMA [SEGUNDOS]" >&2
	exit 2
}

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
	uso
fi
programa=$1
limite=\${2:-5}
case $limite in
'' | *[!0-9]* | 0) uso ;;
esac
if [ ! -f "$programa" ] || [ ! -x "$programa" ]; then
	echo "corrige.sh: $programa não é um arquivo executável" >&2
	exit 2
fi
case $programa in
/*) ;;
*) programa=$(pwd)/$programa ;;
esac
casos=$(cd -- "$(dirname -- "$0")" && pwd) || exit 2

temp=\${TMPDIR:-/tmp}/corrige.$$
mkdir -m 700 -- "$temp" || exit 2
trap 'rm -rf -- "$temp"' 0
trap 'exit 2' HUP INT TERM
ln -s -- "$programa" "$temp/sufixada" || exit 2

# Roda o caso $1 com a saída em $temp/saida; dá o estado de saída do
# programa, ou 124 se o tempo acabou.
roda() {
	rm -f -- "$temp/acabou"
	if [ -f "$casos/$1.arg" ]; then
		# O argumento inteiro, com as quebras de linha do fim.
		argumento=$(cat -- "$casos/$1.arg" && echo x) || return 2
		argumento=\${argumento%x}
		(cd -- "$temp" && exec ./sufixada "$argumento") >"$temp/saida" 2>/dev/null &
	else
		(cd -- "$temp" && exec ./sufixada) >"$temp/saida" 2>/dev/null &
	fi
	pid=$!
	(
		s=0
		while [ "$s" -lt "$limite" ]; do
			sleep 1
			kill -0 "$pid" 2>/dev/null || exit 0
			s=$((s + 1))
		done
		: >"$temp/acabou"
		kill -9 "$pid" 2>/dev/null
	) >/dev/null 2>&1 &
	vigia=$!
	wait "$pid" 2>/dev/null
	estado=$?
	kill "$vigia" 2>/dev/null
	wait "$vigia" 2>/dev/null
	[ -f "$temp/acabou" ] && return 124
	return "$estado"
}

# A primeira linha em que a saída $1 difere da esperada $2, com cada linha
# entre colchetes e o retorno de carro e a tabulação à vista.
diferenca() {
	esperada=$2 awk '
	function vista(s) {
		gsub(/\\r/, "<CR>", s)
		gsub(/\\t/, "<TAB>", s)
		return "[" s "]"
	}
	BEGIN { esperada = ENVIRON["esperada"] }
	{
		if ((getline e < esperada) <= 0) {
			printf "linha %d a mais: %s\\n", NR, vista($0)
			achou = 1
			exit
		}
		if (e != $0) {
			printf "linha %d\\n      esperada: %s\\n      recebida: %s\\n", NR, vista(e), vista($0)
			achou = 1
			exit
		}
	}
	END {
		if (achou)
			exit
		if ((getline e < esperada) > 0)
			printf "linha %d faltando: %s\\n", NR + 1, vista(e)
		else
			print "falta a quebra de linha no fim da última linha"
	}' "$1"
}

total=0
passaram=0
for esperada in "$casos"/[0-9][0-9][0-9].saida; do
	[ -f "$esperada" ] || continue
	caso=\${esperada##*/}
	caso=\${caso%.saida}
	nome=$(awk -v n="$caso" '$1 == n { sub(/:.*/, "", $2); print $2; exit }' "$casos/casos.txt" 2>/dev/null)
	total=$((total + 1))
	roda "$caso"
	estado=$?
	if [ "$estado" -eq 124 ]; then
		printf '%s %-24s FALHOU: passou de %s s\\n' "$caso" "$nome" "$limite"
	elif cmp -s -- "$temp/saida" "$esperada"; then
		if [ "$estado" -eq 0 ]; then
			printf '%s %-24s ok\\n' "$caso" "$nome"
			passaram=$((passaram + 1))
		else
			printf '%s %-24s FALHOU: saída certa, mas estado de saída %s em vez de 0\\n' "$caso" "$nome" "$estado"
		fi
	else
		printf '%s %-24s FALHOU: %s\\n' "$caso" "$nome" "$(diferenca "$temp/saida" "$esperada")"
		[ "$estado" -eq 0 ] || printf '    e o estado de saída foi %s em vez de 0\\n' "$estado"
	fi
done
if [ "$total" -eq 0 ]; then
	echo "corrige.sh: nenhum caso (NNN.saida) em $casos" >&2
	exit 2
fi
echo "$passaram de $total casos passaram."
[ "$passaram" -eq "$total" ]
`;
