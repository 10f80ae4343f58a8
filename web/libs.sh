# The libraries of the web build, built with Emscripten from Debian's source packages.
# Sourced by web/build.sh, which provides: say, die, JOBS, WEB_DIR (build/web), CACHE_DIR,
# EM_VERSION and the apt options (APT_OPTS).
#
# Each library is one recipe function `recipe_<name>` that configures, builds and installs
# the unpacked source (the current directory) into $PREFIX. Its dependencies' install
# folders are in $DEPS (a CMake list) and $DEP_<name>. A recipe's text is part of its cache
# key, so changing a flag rebuilds that library and every library built on it.
#
# Installs are kept under $CACHE_DIR/libs/<name>-<debian version>-<key>/ so that a later
# clean clone (and every CI step) reuses them.

# Library name, Debian source package, libraries it needs (built first).
LIBRARIES=(
  "zlib        zlib            "
  "libpng      libpng1.6       zlib"
  "libjpeg     libjpeg-turbo   "
  "freetype    freetype        zlib libpng"
  "harfbuzz    harfbuzz        freetype zlib libpng"
  "ogg         libogg          "
  "vorbis      libvorbis       ogg"
  "sdl2        libsdl2         "
  "sdl2_image  libsdl2-image   sdl2 libpng zlib libjpeg"
  "sdl2_ttf    libsdl2-ttf     sdl2 freetype harfbuzz libpng zlib"
  "sdl2_mixer  libsdl2-mixer   sdl2 vorbis ogg"
  "fribidi     fribidi         "
  "sqlite      sqlite3         "
)

# Flags every library is compiled with. Size matters more than the last few per cent of
# speed on a phone's download, but the hot paths (text rasterising, mixing) keep -O2.
LIB_CFLAGS="-O2"

# Common CMake arguments: static libraries only, installed into $PREFIX, and every
# dependency found in its own install folder (Emscripten's toolchain only looks below its
# find roots, so each install folder is one).
cmake_lib() {
  local src=$1
  shift
  emcmake cmake -S "$src" -B _build -G "Unix Makefiles" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$LIB_CFLAGS" -DCMAKE_CXX_FLAGS_RELEASE="$LIB_CFLAGS" \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_INSTALL_LIBDIR=lib \
    -DCMAKE_FIND_ROOT_PATH="$DEPS" -DCMAKE_PREFIX_PATH="$DEPS" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
    "$@" >_configure.log 2>&1 || { tail -n 40 _configure.log >&2; return 1; }
  emmake make -C _build -j "$JOBS" >_build.log 2>&1 || { tail -n 40 _build.log >&2; return 1; }
  emmake make -C _build install >_install.log 2>&1 || { tail -n 40 _install.log >&2; return 1; }
}

# zlib's own configure: its CMake build wants the Windows resource files that Debian's
# source leaves out.
recipe_zlib() {
  CFLAGS="$LIB_CFLAGS" emconfigure ./configure --static --prefix="$PREFIX" >_configure.log 2>&1 ||
    { tail -n 40 _configure.log >&2; return 1; }
  emmake make -j "$JOBS" libz.a >_build.log 2>&1 || { tail -n 40 _build.log >&2; return 1; }
  emmake make install >_install.log 2>&1 || { tail -n 40 _install.log >&2; return 1; }
}

recipe_libpng() {
  cmake_lib . -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -Dld-version-script=OFF \
    -DZLIB_INCLUDE_DIR="$DEP_zlib/include" -DZLIB_LIBRARY="$DEP_zlib/lib/libz.a"
}

# The web build's opaque pictures (backgrounds) are JPEG. The decoder in plain C: no SIMD in
# WebAssembly's build of it, no TurboJPEG interface, no programs.
# Its type-size checks run a compiled program, which this cross build cannot do: the sizes
# are given (wasm32: size_t and unsigned long are 4 bytes). Its own install folders take a
# relative library folder as one in the source tree: the library folder is given whole.
recipe_libjpeg() {
  cmake_lib . -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
    -DWITH_JAVA=OFF -DWITH_12BIT=OFF -DREQUIRE_SIMD=OFF \
    -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4 \
    -DCMAKE_INSTALL_LIBDIR="$PREFIX/lib"
}

recipe_freetype() {
  cmake_lib . -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON \
    -DZLIB_INCLUDE_DIR="$DEP_zlib/include" -DZLIB_LIBRARY="$DEP_zlib/lib/libz.a"
}

recipe_harfbuzz() {
  cmake_lib . -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF \
    -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF \
    -DFREETYPE_INCLUDE_DIRS="$DEP_freetype/include/freetype2" \
    -DFREETYPE_LIBRARY="$DEP_freetype/lib/libfreetype.a"
}

# libogg and libvorbis with their autotools builds: their CMake checks read type sizes
# from a compiled program, which a cross build cannot run.
autotools_lib() {
  emconfigure ./configure --host=wasm32 --prefix="$PREFIX" \
    --disable-shared --enable-static CFLAGS="$LIB_CFLAGS" "$@" >_configure.log 2>&1 ||
    { tail -n 40 _configure.log config.log >&2; return 1; }
  emmake make -j "$JOBS" >_build.log 2>&1 || { tail -n 40 _build.log >&2; return 1; }
  emmake make install >_install.log 2>&1 || { tail -n 40 _install.log >&2; return 1; }
}

recipe_ogg() {
  autotools_lib
}

recipe_vorbis() {
  autotools_lib --with-ogg="$DEP_ogg" --disable-oggtest --disable-docs --disable-examples
}

recipe_sdl2() {
  cmake_lib . -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
}

recipe_sdl2_image() {
  cmake_lib . -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SHARED=OFF -DSDL2IMAGE_PNG_SAVE=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=ON \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
    -DSDL2IMAGE_JPG_SHARED=OFF -DSDL2IMAGE_JPG_SAVE=OFF \
    -DJPEG_INCLUDE_DIR="$DEP_libjpeg/include" -DJPEG_LIBRARY="$DEP_libjpeg/lib/libjpeg.a" \
    -DSDL2_DIR="$DEP_sdl2/lib/cmake/SDL2" \
    -DPNG_PNG_INCLUDE_DIR="$DEP_libpng/include" -DPNG_LIBRARY="$DEP_libpng/lib/libpng16.a" \
    -DZLIB_INCLUDE_DIR="$DEP_zlib/include" -DZLIB_LIBRARY="$DEP_zlib/lib/libz.a"
}

recipe_sdl2_ttf() {
  cmake_lib . -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON \
    -DSDL2_DIR="$DEP_sdl2/lib/cmake/SDL2" \
    -DFREETYPE_INCLUDE_DIRS="$DEP_freetype/include/freetype2" \
    -DFREETYPE_LIBRARY="$DEP_freetype/lib/libfreetype.a" \
    -Dharfbuzz_INCLUDE_DIR="$DEP_harfbuzz/include/harfbuzz" \
    -Dharfbuzz_LIBRARY="$DEP_harfbuzz/lib/libharfbuzz.a"
}

recipe_sdl2_mixer() {
  cmake_lib . -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVE=ON \
    -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF \
    -DSDL2_DIR="$DEP_sdl2/lib/cmake/SDL2" \
    -Dvorbisfile_COMPILE_OPTIONS="-I$DEP_ogg/include" \
    -Dvorbisfile_LINK_LIBRARIES="$DEP_vorbis/lib/libvorbis.a;$DEP_ogg/lib/libogg.a"
}

# FriBidi ships its Unicode tables already generated, so its autotools build cross-compiles
# as it is.
recipe_fribidi() {
  emconfigure ./configure --host=wasm32 --prefix="$PREFIX" \
    --disable-shared --enable-static --disable-docs CFLAGS="$LIB_CFLAGS" >_configure.log 2>&1 ||
    { tail -n 40 _configure.log >&2; return 1; }
  emmake make -C lib -j "$JOBS" >_build.log 2>&1 || { tail -n 40 _build.log >&2; return 1; }
  emmake make -C lib install >_install.log 2>&1 || { tail -n 40 _install.log >&2; return 1; }
}

# Debian's SQLite source is the full tree: its amalgamation (one C file) is made with the
# native compiler and tclsh, then compiled for the web. No threads in the page; no
# extension loading.
recipe_sqlite() {
  mkdir -p _native
  (cd _native && ../configure --disable-tcl --disable-readline >../_configure.log 2>&1 &&
    make sqlite3.c sqlite3.h >../_build.log 2>&1) || { tail -n 40 _configure.log _build.log >&2; return 1; }
  mkdir -p "$PREFIX/lib" "$PREFIX/include"
  emcc $LIB_CFLAGS -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -c _native/sqlite3.c -o _native/sqlite3.o
  emar rcs "$PREFIX/lib/libsqlite3.a" _native/sqlite3.o
  cp _native/sqlite3.h _native/sqlite3ext.h "$PREFIX/include/" 2>/dev/null || cp _native/sqlite3.h "$PREFIX/include/"
}
