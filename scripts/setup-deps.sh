#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, and nothing else.
# As root it runs apt-get itself; otherwise it prints the one line to run and fails.
set -euo pipefail

packages=(
  build-essential cmake pkg-config binutils
  libjsoncpp-dev rapidjson-dev libcurl4-openssl-dev zlib1g-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # javac and java build and run the JNI boundary test; nm checks the library's exports.
  openjdk-17-jdk-headless
  fonts-noto-cjk fonts-dejavu-core
  # The art step draws Latin and Cyrillic text in Noto Sans (tools/art/build-art.sh).
  fonts-noto-core
  # make package and its test: the package's library dependencies (dpkg-shlibdeps).
  dpkg-dev
  wordnet-base
  # The fuzz build (make fuzz): clang with libFuzzer and the sanitizer runtimes.
  clang clang-14 libclang-rt-14-dev
  # Content of the other puzzle languages (tools/build-languages.sh, tools/lexicon).
  python3
  openthesaurus-de-text mythes-de mythes-fr mythes-es mythes-pt-pt mythes-ru
  hunspell hunspell-de-de hunspell-fr hunspell-es hunspell-pt-pt hunspell-ru hunspell-ko
  aspell aspell-de aspell-fr aspell-es aspell-pt-pt aspell-ru
  fortunes-de fortunes-ru fortunes-br
  mecab-ipadic-utf8 naist-jdic libpinyin-data opencc libopencc-data
  wamerican-small wamerican wamerican-large
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Run:" >&2
  echo "sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
