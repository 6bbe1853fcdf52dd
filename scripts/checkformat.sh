#!/usr/bin/env bash
# Fails when a line of C++ that the latest commits changed differs from what clang-format makes of it
# (.clang-format). Lines nobody touched are not checked, so older code never fails the run.
# The commits checked are those since VELMAR_FORMAT_BASE, else since the branch left main, else the
# latest one. Apply the style to those lines with: git clang-format <base>
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

if ! git rev-parse --verify -q HEAD >/dev/null 2>&1; then
    echo "Format check skipped: not a git checkout."
    exit 0
fi
head="$(git rev-parse HEAD)"
base="${VELMAR_FORMAT_BASE:-}"
if [ -z "$base" ]; then
    for ref in main origin/main; do
        if git rev-parse --verify -q "$ref" >/dev/null; then
            fork="$(git merge-base HEAD "$ref" || true)"
            [ -n "$fork" ] && [ "$fork" != "$head" ] && base="$fork"
            break
        fi
    done
fi
if [ -z "$base" ]; then
    if ! git rev-parse --verify -q HEAD^ >/dev/null; then
        echo "Format check skipped: no earlier commit to compare with."
        exit 0
    fi
    base="HEAD^"
fi

out="$(git clang-format --diff --extensions cpp,h "$base" HEAD)"
case "$out" in
    "no modified files to format" | "clang-format did not modify any files" | "") exit 0 ;;
esac
printf '%s\n' "$out"
echo "Lines changed since $(git rev-parse --short "$base") are not in the tree's style; apply it with: git clang-format $(git rev-parse --short "$base")" >&2
exit 1
