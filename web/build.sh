#!/usr/bin/env bash
# The browser build: ./dev web runs this after the desktop build (whose resource root it
# packs). It writes build/web/: index.html, storygame.js, storygame.wasm, storygame.data.
#
#   web/build.sh            libraries (cached), then the game
#   web/build.sh --libs     the libraries only
#
# The libraries come from Debian's source packages, fetched with apt-get through a
# sources list inside build/web/apt/ (copied at run time from the machine's own deb
# entries, as deb-src), so the machine's apt setup is never changed. What is fetched and
# built is kept in ${XDG_CACHE_HOME:-~/.cache}/storygame-web/, keyed by the Debian version,
# the recipe and the compiler, so a second build, or one in a fresh clone, reuses it.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
WEB_DIR=${STORY_WEB_DIR:-$ROOT/build/web}
CACHE_DIR=${STORY_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/storygame-web}
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}
DESKTOP_RESOURCES=${STORY_WEB_RESOURCES:-$ROOT/build/default/resources}

say() { printf '[web] %s\n' "$*" >&2; }
die() {
  say "$*"
  exit 1
}

only_libs=0
[ "${1:-}" = "--libs" ] && only_libs=1

for tool in emcc emcmake apt-get dpkg-source cmake tclsh oggenc pngquant pamscale pnmtojpeg pamsumm; do
  command -v "$tool" >/dev/null 2>&1 || die "$tool is missing (./dev web installs what the web build needs)"
done

# ---- Emscripten -------------------------------------------------------------------------
# Debian's emscripten freezes its system-library cache under /usr/share, which it ships
# empty; the first build fills a cache of our own instead (a few minutes), kept with the
# libraries and keyed by the compiler's package versions.
pkg_version() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null || echo unknown; }
EM_VERSION="emscripten $(pkg_version emscripten), clang $(pkg_version clang-14), binaryen $(pkg_version binaryen)"
EM_KEY=$(printf '%s' "$EM_VERSION" | sha256sum | cut -c1-12)
export EM_CACHE=$CACHE_DIR/emscripten-$EM_KEY
export EM_FROZEN_CACHE=
# Emscripten's JavaScript tools need Debian's node modules (acorn); a node from elsewhere
# does not look there by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
mkdir -p "$EM_CACHE"

# ---- Debian sources ---------------------------------------------------------------------
APT_DIR=$WEB_DIR/apt
APT_OPTS=(
  -o "Dir::Etc::SourceList=$APT_DIR/sources.list"
  -o "Dir::Etc::SourceParts=$APT_DIR/sources.list.d"
  -o "Dir::State::Lists=$APT_DIR/lists"
  -o "Dir::Cache=$APT_DIR/cache"
  -o "APT::Get::List-Cleanup=0"
)

as_apt_user() {
  # apt downloads as its own user when run as root; the folders it writes must be its.
  if [ "$(id -u)" -eq 0 ] && id _apt >/dev/null 2>&1; then chown -R _apt:root "$@"; fi
}

make_sources_list() {
  mkdir -p "$APT_DIR/sources.list.d" "$APT_DIR/lists/partial" "$APT_DIR/cache/archives/partial"
  as_apt_user "$APT_DIR/lists/partial" "$APT_DIR/cache/archives/partial"
  python3 "$ROOT/web/apt_sources.py" "$APT_DIR" || die "no deb entries found in the machine's apt sources"
}

refresh_lists() {
  make_sources_list
  local stamp=$APT_DIR/lists/.updated
  # The lists say which source versions exist; they are fetched again once a day.
  if [ -f "$stamp" ] && [ -n "$(find "$stamp" -mmin -1440 2>/dev/null)" ]; then return 0; fi
  say "reading the Debian source lists"
  if apt-get "${APT_OPTS[@]}" -q update >"$APT_DIR/update.log" 2>&1; then
    touch "$stamp"
  elif ls "$APT_DIR"/lists/*Sources* >/dev/null 2>&1; then
    say "apt-get update failed (see $APT_DIR/update.log); using the lists from the last time"
  else
    tail -20 "$APT_DIR/update.log" >&2
    die "apt-get update failed: no Debian source lists"
  fi
}

# The versions of a source package, newest first.
source_versions() {
  local pkg=$1 list=() i j t
  mapfile -t list < <(apt-cache "${APT_OPTS[@]}" showsrc "$pkg" 2>/dev/null |
    awk -v p="$pkg" '/^Package: /{name=$2} /^Version: /{if (name == p) print $2}' | sort -u)
  # Debian version order (epochs, tildes) is dpkg's to say.
  for ((i = 0; i < ${#list[@]}; i++)); do
    for ((j = i + 1; j < ${#list[@]}; j++)); do
      if dpkg --compare-versions "${list[j]}" gt "${list[i]}"; then
        t=${list[i]}
        list[i]=${list[j]}
        list[j]=$t
      fi
    done
  done
  ((${#list[@]} == 0)) || printf '%s\n' "${list[@]}"
}

# Downloads one version of a source package into the cache; false when the archive does
# not have its files (a mirror may list a version it no longer serves).
fetch_source() {
  local pkg=$1 version=$2 dir=$3
  [ -f "$dir/.complete" ] && return 0
  rm -rf "$dir.part"
  mkdir -p "$dir.part"
  as_apt_user "$dir.part"
  if (cd "$dir.part" && apt-get "${APT_OPTS[@]}" -q source --download-only "$pkg=$version") \
    >"$dir.part.log" 2>&1; then
    rm -rf "$dir"
    mv "$dir.part" "$dir"
    touch "$dir/.complete"
    rm -f "$dir.part.log"
    return 0
  fi
  rm -rf "$dir.part"
  return 1
}

# ---- libraries --------------------------------------------------------------------------
# shellcheck source=web/libs.sh
. "$ROOT/web/libs.sh"

declare -A LIB_PREFIX=()

lib_field() { echo "$1" | awk -v n="$2" '{ if (n == 3) { for (i = 3; i <= NF; i++) printf "%s ", $i } else print $n }'; }

build_library() {
  local line=$1 name pkg deps dep
  name=$(lib_field "$line" 1)
  pkg=$(lib_field "$line" 2)
  deps=$(lib_field "$line" 3)
  local dep_list="" dep_keys=""
  for dep in $deps; do
    [ -n "${LIB_PREFIX[$dep]:-}" ] || die "$name needs $dep, which is not built before it"
    dep_list+="${dep_list:+;}${LIB_PREFIX[$dep]}"
    dep_keys+="$(basename "${LIB_PREFIX[$dep]}") "
  done
  local recipe
  recipe="$(declare -f cmake_lib "recipe_$name") $LIB_CFLAGS"

  local versions version found=""
  versions=$(source_versions "$pkg")
  [ -n "$versions" ] || die "Debian has no source package $pkg in the lists"
  for version in $versions; do
    local key prefix srcdir
    key=$(printf '%s\n' "$version" "$EM_VERSION" "$recipe" "$dep_keys" | sha256sum | cut -c1-12)
    prefix=$CACHE_DIR/libs/$name-${version//:/_}-$key
    if [ -f "$prefix/.complete" ]; then
      found=$prefix
      break
    fi
    srcdir=$CACHE_DIR/sources/${pkg}_${version//:/_}
    if fetch_source "$pkg" "$version" "$srcdir"; then
      touch "$srcdir/.used"
    else
      say "$pkg $version is listed but cannot be fetched; trying an older version"
      continue
    fi
    say "building $name from Debian's $pkg $version"
    local work=$WEB_DIR/libs/$name
    rm -rf "$work" "$prefix.part"
    mkdir -p "$work"
    (cd "$work" && dpkg-source -q -x "$srcdir"/*.dsc src >dpkg-source.log 2>&1) ||
      die "could not unpack $pkg $version (see $work/dpkg-source.log)"
    local started=$SECONDS
    # A process of its own, so that any failing step stops the recipe (a shell function
    # called in a condition would carry on after one).
    for dep in $deps; do export "DEP_$dep=${LIB_PREFIX[$dep]}"; done
    if ! (cd "$work/src" && PREFIX=$prefix.part DEPS=$dep_list JOBS=$JOBS LIBS_SH=$ROOT/web/libs.sh \
      bash -c 'set -euo pipefail; . "$LIBS_SH"; "recipe_$0"' "$name"); then
      die "building $name failed (logs in $work/src)"
    fi
    echo "$pkg $version" >"$prefix.part/.source"
    touch "$prefix.part/.complete"
    rm -rf "$prefix"
    mv "$prefix.part" "$prefix"
    rm -rf "$work"
    say "built $name in $((SECONDS - started)) s"
    found=$prefix
    break
  done
  [ -n "$found" ] || die "no version of $pkg could be fetched"
  LIB_PREFIX[$name]=$found
}

started=$SECONDS
mkdir -p "$WEB_DIR" "$CACHE_DIR/libs" "$CACHE_DIR/sources"
refresh_lists
for line in "${LIBRARIES[@]}"; do build_library "$line"; done
LIB_PREFIXES=""
for line in "${LIBRARIES[@]}"; do
  LIB_PREFIXES+="${LIB_PREFIXES:+;}${LIB_PREFIX[$(lib_field "$line" 1)]}"
done
say "libraries ready ($((SECONDS - started)) s)"

# What other versions, recipes or compilers built stays a month after its last use
# (another clone or branch may still want it), then goes; so do builds cut short.
for line in "${LIBRARIES[@]}"; do touch "${LIB_PREFIX[$(lib_field "$line" 1)]}/.used"; done
touch "$EM_CACHE/.used"
for dir in "$CACHE_DIR"/libs/* "$CACHE_DIR"/sources/* "$CACHE_DIR"/emscripten-*; do
  [ -d "$dir" ] || continue
  if [[ "$dir" == *.part ]]; then
    if [ -n "$(find "$dir" -maxdepth 0 -mmin +1440)" ]; then rm -rf "$dir"; fi
  elif [ -f "$dir/.used" ] && [ -n "$(find "$dir/.used" -mtime +30)" ]; then
    rm -rf "$dir"
  fi
done
[ $only_libs -eq 1 ] && exit 0

# ---- resources --------------------------------------------------------------------------
/usr/bin/python3 -c 'import fontTools.subset' 2>/dev/null ||
  die "fontTools is missing (Debian's python3-fonttools; ./dev web installs it)"
[ -d "$DESKTOP_RESOURCES/Fonts" ] || die "no desktop resources at $DESKTOP_RESOURCES (build the default preset first)"
python3 "$ROOT/web/stage_resources.py" "$DESKTOP_RESOURCES" "$WEB_DIR/resources" --jobs "$JOBS" \
  --cache "$CACHE_DIR/resources"

# ---- the game ---------------------------------------------------------------------------
emcmake cmake -S "$ROOT/web" -B "$WEB_DIR/cmake" -G "Unix Makefiles" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_FLAGS_RELEASE="-Os -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-Os -DNDEBUG" \
  -DCMAKE_EXE_LINKER_FLAGS_RELEASE="-Os" \
  -DCMAKE_FIND_ROOT_PATH="$LIB_PREFIXES" \
  -DSTORY_WEB_LIBS="$LIB_PREFIXES" \
  -DSTORY_WEB_RESOURCES="$WEB_DIR/resources" \
  -DSTORY_WEB_OUTPUT="$WEB_DIR" >"$WEB_DIR/cmake-configure.log" 2>&1 ||
  {
    tail -n 40 "$WEB_DIR/cmake-configure.log" >&2
    die "configuring the web build failed"
  }
cmake --build "$WEB_DIR/cmake" -j "$JOBS" --target storygame_web
say "built $WEB_DIR in $((SECONDS - started)) s:"
(cd "$WEB_DIR" && ls -l index.html storygame.js storygame.wasm storygame.data | awk '{printf "  %-16s %7.2f MB\n", $9, $5 / 1e6}') >&2
