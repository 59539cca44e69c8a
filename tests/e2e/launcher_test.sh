# The launcher: the print modes start without the window system's libraries,
# and a launcher whose window program is missing says so with status 1
# instead of starting nothing in silence.
#   launcher_test.sh LAUNCHER
set -u
launcher=$1
source "$(dirname "$0")/harness.sh"

needed=$(readelf -d "$launcher" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
check test -n "$needed"
for library in libglfw libX11 libxcb libOpenGL libGL libEGL; do
  check test -z "$(grep "^$library\." <<<"$needed")"
done

mkdir -p "$work/alone"
cp "$launcher" "$work/alone/orbilane"
check test "$("$work/alone/orbilane" --version | head -n 1)" = "Orbilane 1.0.2"
"$work/alone/orbilane" >"$work/out" 2>"$work/err"
check test $? -eq 1
check test ! -s "$work/out"
check grep -q "^orbilane: the window program is missing (looked for .*); reinstall Orbilane$" \
  "$work/err"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
