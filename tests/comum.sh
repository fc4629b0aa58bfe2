# What tests/run and the checks that it runs (pacote/confere) share:
# skipping a part (never under CI), naming a failed check, and configuring
# and building a tree once a run, one part at a time. Sourced, from the
# tree's root.

instala="tests/instala installs all that the tests need, as .ci/run does"
# What goes when the script ends, whichever way.
limpa=()
trap 'rm -rf "${limpa[@]}"' EXIT
# Where a run keeps its notes; a script run alone keeps its own.
if [ -n "${SUFIXADA_RODADA:-}" ]; then
	rodada=$SUFIXADA_RODADA
else
	rodada=$(mktemp -d "${TMPDIR:-/tmp}/sufixada-rodada.XXXXXX")
	limpa+=("$rodada")
fi
quem_testa=${SUFIXADA_PARTE:-$(basename "$0")}

# pula WHAT WHY: skips WHAT, but never under CI.
pula() {
	if [ "${CI:-}" = true ]; then
		echo "$quem_testa: $1 cannot be skipped under CI: $2" >&2
		exit 1
	fi
	echo "$quem_testa: skipping $1: $2"
	echo "$1" >>"$rodada/pulos"
}
# falta WHAT PACKAGE...: skips WHAT, which needs those Debian packages.
falta() { pula "$1" "it needs Debian's ${*:2} (sudo apt-get install ${*:2}); $instala"; }
tem() { command -v "$1" >/dev/null 2>&1; }
falha() {
	echo "$quem_testa: $*" >&2
	exit 1
}
# deve WHAT COMMAND...: runs a check, and when it fails says what it checked.
deve() {
	local o=$1
	shift
	"$@" || falha "failed: $o"
}

# Warnings are errors here, not in a user's own build with another compiler.
# A build tree that Ninja configured, as the presets once did, cannot take
# another generator: it is built anew. The shipped builds (default, debian,
# windows) carry the web page wherever clang can target wasm32-wasi and
# esbuild is there; -USUFIXADA_PAGINA has configure look again rather than
# keep an earlier answer.
configura() {
	! grep -qs '^CMAKE_GENERATOR:INTERNAL=Ninja$' "build/$1/CMakeCache.txt" || rm -rf "build/$1"
	case $1 in default | debian | windows) set -- "$@" -USUFIXADA_PAGINA ;; esac
	cmake --preset "$1" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "${@:2}" >/dev/null
}
# A tree is written by one part at a time: the lock is the tree's.
trava() {
	mkdir -p build
	(
		flock 9
		"${@:2}"
	) 9>"build/.$1.trava"
}
configura_e_constroi() {
	configura "$1"
	cmake --build --preset "$1"
}
# constroi PRESET: configures and builds that tree, once a run.
constroi() {
	[ ! -e "$rodada/construido-$1" ] || return 0
	trava "$1" configura_e_constroi "$1"
	touch "$rodada/construido-$1"
}
cpack_em() { (cd "$1" && cpack >/dev/null); }
# empacota PRESET: builds that tree and makes its packages, once a run.
empacota() {
	[ ! -e "$rodada/empacotado-$1" ] || return 0
	constroi "$1"
	trava "$1" cpack_em "build/$1"
	touch "$rodada/empacotado-$1"
}
# The end-to-end tests run in the default tree, whichever binary they test:
# one run at a time there.
ctest_de() { trava default-ctest ctest "$@"; }

# Whether the default build carries the page, and its SCORM package.
pagina_ligada() { [ "$(sed -n 's/^SUFIXADA_PAGINA:BOOL=//p' build/default/CMakeCache.txt)" = ON ]; }
scorm_ligado() { pagina_ligada && tem zip; }
