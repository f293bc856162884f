# Sourced by the benchmark scripts. A temporary HOME with its config and
# runtime folders, removed on exit, so that no player's settings are read or
# written; the sound through SDL's dummy driver; a real X display. The
# folder of the scripts is bench_dir.
bench_home=$(mktemp -d)
trap 'rm -rf "$bench_home"' EXIT
export HOME=$bench_home XDG_CONFIG_HOME=$bench_home/.config XDG_RUNTIME_DIR=$bench_home/run \
  SDL_AUDIODRIVER=dummy
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/velmora" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

bench_dir=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")
export bench_dir
