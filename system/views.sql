-- Views of the online reports. A database may hold only some modules, so each view is
-- created only when every table it reads is there. CREATE OR ALTER makes the file safe to
-- run again on an existing database.
-- Amounts are taken as stored: no COALESCE and no rounding, so a NULL amount gives a NULL
-- total. No view sorts its rows: readers sort their own queries.

SET TERM ^ ;

-- Banner billing, purchase, charge-settlement and advance rows per project, completed with
-- the project's owner (outer join: a row whose project is missing keeps NULL owner columns).
-- SUMT carries the commission's VAT; the commission itself is SUSU. BRCD (project brand),
-- CHMT and CHTT follow the original columns: the online-wide reports read them, and a
-- banner row carries no charge amount of its own, so CHMT and CHTT are 0.
EXECUTE BLOCK AS
  DECLARE n INTEGER;
BEGIN
  SELECT COUNT(*) FROM rdb$relations
   WHERE TRIM(rdb$relation_name) IN ('ME510T', 'ME530T', 'ME540T', 'ME550T') INTO :n;
  IF (n = 4) THEN
    EXECUTE STATEMENT q'{
CREATE OR ALTER VIEW banner_ad2 (prno, ilno, dtno, kubn, yymm, clcd, cgcd, mscd, mecd, dhcd,
  bncd, tmcd, sabn, jong, srt, neyg, cgmt, cgvt, cgtt, jsmt, jsvt, jstt, susu, sumt, sutt,
  dhmt, dhvt, dhtt, nasu, tdate, cgdt, jigb, brcd, chmt, chtt) AS
SELECT u.prno, u.ilno, u.dtno, u.kubn, u.yymm, p.in_clcd, u.cgcd, u.mscd, u.mecd, u.dhcd,
       p.in_aebn, p.in_aetm, p.in_aesb, u.jong, u.srt, u.neyg,
       u.cgmt, u.cgvt, u.cgtt, u.jsmt, u.jsvt, u.jstt, u.susu, u.sumt, u.sutt, u.dhmt, u.dhvt, u.dhtt,
       u.cgmt - u.jsmt + u.susu - u.dhmt,
       u.tdate, u.cgdt,
       CASE WHEN u.flag = '*' THEN 'OK' WHEN u.flag IS NULL OR u.flag = '' THEN 'NO' ELSE NULL END,
       p.in_brcd, CAST(0 AS DOUBLE PRECISION), CAST(0 AS DOUBLE PRECISION)
FROM (
  SELECT a.in_prno prno, a.in_ilno ilno, a.in_dtno dtno, a.in_kubn kubn, a.in_yymm yymm,
         a.in_cgcd cgcd, a.in_mscd mscd, a.in_mecd mecd, CAST(' ' AS VARCHAR(10)) dhcd,
         'CG' jong, '1' srt, a.in_desc neyg,
         a.in_cgmt cgmt, a.in_cgvt cgvt, a.in_cgmt + a.in_cgvt cgtt,
         CAST(0 AS DOUBLE PRECISION) jsmt, CAST(0 AS DOUBLE PRECISION) jsvt, CAST(0 AS DOUBLE PRECISION) jstt,
         CAST(0 AS DOUBLE PRECISION) susu, CAST(0 AS DOUBLE PRECISION) sumt, CAST(0 AS DOUBLE PRECISION) sutt,
         CAST(0 AS DOUBLE PRECISION) dhmt, CAST(0 AS DOUBLE PRECISION) dhvt, CAST(0 AS DOUBLE PRECISION) dhtt,
         a.in_cgdt tdate, a.in_cgdt cgdt, a.in_cgst flag
  FROM me530t a WHERE a.in_dtno = '00'
  UNION ALL
  SELECT a.in_prno, a.in_ilno, a.in_dtno, a.in_kubn, a.in_yymm, a.in_cgcd, a.in_mscd, a.in_mecd, a.in_dhcd,
         'JS', '1', a.in_desc, 0, 0, 0,
         a.in_wjmt, a.in_wjvt, a.in_wjmt + a.in_wjvt,
         a.in_sumt, a.in_suvt, a.in_sumt + a.in_suvt,
         a.in_dhmt, a.in_dhvt, a.in_dhmt + a.in_dhvt,
         a.in_jidt, d.cgdt, a.in_jist
  FROM me530t a
  JOIN (SELECT in_prno, in_ilno, MAX(in_cgdt) cgdt FROM me530t GROUP BY in_prno, in_ilno) d
    ON d.in_prno = a.in_prno AND d.in_ilno = a.in_ilno
  WHERE a.in_dtno <> '00'
  UNION ALL
  SELECT c.in_prno, c.in_ilno, c.in_dtno, c.in_kubn, c.in_yymm, ' ', c.in_mscd, c.in_mecd, ' ',
         'GS', '3', c.in_desc, 0, 0, 0,
         c.in_wjmt2, c.in_wjvt2, c.in_wjmt2 + c.in_wjvt2,
         0, 0, 0, 0, 0, 0,
         c.in_jidt2, d.cgdt, c.in_jist2
  FROM me540t c
  LEFT JOIN (SELECT in_prno, MAX(in_cgdt) cgdt FROM me530t GROUP BY in_prno) d ON d.in_prno = c.in_prno
  WHERE c.in_dtno <> '00'
  UNION ALL
  SELECT s.in_prno, s.in_ilno, ' ', s.in_kubn, s.in_yymm, ' ', s.in_mscd, s.in_mecd, ' ',
         'SN', '4', s.in_desc, 0, 0, 0,
         s.in_wjmt, s.in_wjvt, s.in_wjmt + s.in_wjvt,
         0, 0, 0, 0, 0, 0,
         s.in_jidt, d.cgdt, s.in_jist
  FROM me550t s
  LEFT JOIN (SELECT in_prno, MAX(in_cgdt) cgdt FROM me530t GROUP BY in_prno) d ON d.in_prno = s.in_prno
) u LEFT OUTER JOIN me510t p ON p.in_prno = u.prno
}';
END^

-- Keyword account balances: one row per year, month, advertiser, media company, account
-- client and account. A settlement row billed onward (in_cgst '2') counts as sales and as
-- purchase; deposits without an advertiser are left out.
EXECUTE BLOCK AS
  DECLARE n INTEGER;
BEGIN
  SELECT COUNT(*) FROM rdb$relations
   WHERE TRIM(rdb$relation_name) IN ('ME610T', 'ME620T', 'ME630T', 'ME502T') INTO :n;
  IF (n = 4) THEN
    EXECUTE STATEMENT q'{
CREATE OR ALTER VIEW keyword_gjmt2 (yy, mm, clcd, mscd, glcd, gjcd, blmt, bltt, inmt, msugm,
  wjmt, wjtt, sgct, sgtt, chmt, chjt, dnmt, hwmt, sumt, dhmt, nasu) AS
SELECT yy, mm, clcd, mscd, glcd, gjcd,
       SUM(blmt), SUM(bltt), SUM(inmt), SUM(bltt) - SUM(inmt), SUM(wjmt), SUM(wjtt),
       SUM(blmt) - SUM(wjmt), SUM(bltt) - SUM(wjtt), SUM(chmt),
       CASE WHEN SUM(chmt) <> 0 THEN SUM(chmt) - SUM(wjtt) ELSE 0 END,
       SUM(bltt) - SUM(wjtt) - CASE WHEN SUM(chmt) <> 0 THEN SUM(chmt) - SUM(wjtt) ELSE 0 END,
       SUM(hwmt), SUM(sumt), SUM(dhmt), SUM(sumt) - SUM(dhmt)
FROM (
  SELECT SUBSTRING(a.in_yymm FROM 1 FOR 4) yy, SUBSTRING(a.in_yymm FROM 5 FOR 2) mm,
         a.in_clcd clcd, a.in_mscd mscd, g.in_clcd glcd, a.in_gjcd gjcd,
         a.in_cgmt blmt, a.in_cgmt + a.in_cgvt bltt, CAST(0 AS DOUBLE PRECISION) inmt,
         CAST(0 AS DOUBLE PRECISION) wjmt, CAST(0 AS DOUBLE PRECISION) wjtt,
         a.in_wjmt chmt, a.in_hnmt hwmt, CAST(0 AS DOUBLE PRECISION) sumt, CAST(0 AS DOUBLE PRECISION) dhmt
  FROM me610t a LEFT OUTER JOIN me502t g ON g.in_mscd = a.in_mscd AND g.in_gjcd = a.in_gjcd
  UNION ALL
  SELECT SUBSTRING(a.in_yymm FROM 1 FOR 4), SUBSTRING(a.in_yymm FROM 5 FOR 2),
         a.in_clcd, a.in_mscd, g.in_clcd, a.in_gjcd,
         CASE WHEN a.in_cgst = '2' THEN a.in_wjmt ELSE 0 END,
         CASE WHEN a.in_cgst = '2' THEN a.in_wjmt + a.in_wjvt ELSE 0 END,
         0, a.in_wjmt, a.in_wjmt + a.in_wjvt, 0, 0, a.in_sumt, a.in_dhmt
  FROM me620t a LEFT OUTER JOIN me502t g ON g.in_mscd = a.in_mscd AND g.in_gjcd = a.in_gjcd
  UNION ALL
  SELECT SUBSTRING(d.in_yymm FROM 1 FOR 4), SUBSTRING(d.in_yymm FROM 5 FOR 2),
         d.in_clcd, d.in_mscd, ' ', ' ', 0, 0, d.in_inmt, 0, 0, 0, 0, 0, 0
  FROM me630t d WHERE d.in_clcd IS NOT NULL
) u
GROUP BY yy, mm, clcd, mscd, glcd, gjcd
}';
END^

-- Keyword billing and charge rows (SRT '1') and settlement rows (SRT '2') per person;
-- rows with an empty month are left out.
EXECUTE BLOCK AS
  DECLARE n INTEGER;
BEGIN
  SELECT COUNT(*) FROM rdb$relations
   WHERE TRIM(rdb$relation_name) IN ('ME610T', 'ME620T') INTO :n;
  IF (n = 2) THEN
    EXECUTE STATEMENT q'{
CREATE OR ALTER VIEW keyword_permt2 (srt, yy, mm, clcd, cgcd, brcd, mscd, gjcd, mecd, dhcd, dess,
  bncd, tmcd, sabn, kubn, blku, jigb, chng, cgst, wjst, cgmt, cgvt, chmt, chvt, wjmt, wjvt,
  susu, suvt, dhmt, dhvt, nasu) AS
SELECT * FROM (
  SELECT '1' srt, SUBSTRING(a.in_yymm FROM 1 FOR 4) yy, SUBSTRING(a.in_yymm FROM 5 FOR 2) mm,
         a.in_clcd clcd, a.in_cgcd cgcd, a.in_brcd brcd, a.in_mscd mscd, a.in_gjcd gjcd, a.in_mecd mecd,
         CAST(' ' AS VARCHAR(10)) dhcd, a.in_desc dess, a.in_aebn bncd, a.in_aetm tmcd, a.in_aesb sabn,
         a.in_kubn kubn, a.in_blku blku, a.in_jigb jigb, a.in_chng chng, a.in_cgst cgst, a.in_wjst wjst,
         a.in_cgmt cgmt, a.in_cgvt cgvt, a.in_wjmt chmt, a.in_wjvt chvt,
         CAST(0 AS DOUBLE PRECISION) wjmt, CAST(0 AS DOUBLE PRECISION) wjvt,
         CAST(0 AS DOUBLE PRECISION) susu, CAST(0 AS DOUBLE PRECISION) suvt,
         CAST(0 AS DOUBLE PRECISION) dhmt, CAST(0 AS DOUBLE PRECISION) dhvt,
         CAST(0 AS DOUBLE PRECISION) nasu
  FROM me610t a WHERE a.in_yymm <> ''
  UNION ALL
  SELECT '2', SUBSTRING(b.in_yymm FROM 1 FOR 4), SUBSTRING(b.in_yymm FROM 5 FOR 2),
         b.in_clcd, b.in_cgcd, b.in_brcd, b.in_mscd, b.in_gjcd, b.in_mecd, b.in_dhcd,
         b.in_desc, b.in_aebn, b.in_aetm, b.in_aesb,
         b.in_kubn, b.in_blku, b.in_jigb, b.in_chng, b.in_cgst, b.in_wjst,
         CASE WHEN b.in_cgst = '2' THEN b.in_wjmt ELSE 0 END,
         CASE WHEN b.in_cgst = '2' THEN b.in_wjvt ELSE 0 END,
         0, 0, b.in_wjmt, b.in_wjvt, b.in_sumt, b.in_suvt, b.in_dhmt, b.in_dhvt,
         b.in_sumt - b.in_dhmt
  FROM me620t b WHERE b.in_yymm <> ''
) u
}';
END^

-- Viral performance items: the billing lines (CG side) and the payment lines (WJ side) of
-- each viral project, completed with the project. CGMT2/CGVT2 count a billing line only
-- once it is deposited, WJMT2/WJVT2 a payment line only once it is paid. The viral agency
-- of a payment line is named as its re-agency (DHCD), but what it is paid is the project's
-- settlement (WJMT) and nothing more: DHMT stays 0, so the margin (billed - paid) + (fee -
-- re-agency amount) counts the payment once. SUSU stays 0 and the row's margin NASU is
-- billed minus paid. Viral rows have no media company and no charges. YY, MM and PRNO come from
-- the line's own project key, so a line whose project is missing is still listed.
EXECUTE BLOCK AS
  DECLARE n INTEGER;
BEGIN
  SELECT COUNT(*) FROM rdb$relations
   WHERE TRIM(rdb$relation_name) IN ('ME651T', 'ME652T', 'ME653T') INTO :n;
  IF (n = 3) THEN
    EXECUTE STATEMENT q'{
CREATE OR ALTER VIEW viral_permt2 (yy, mm, prno, clcd, brcd, cgcd, mscd, dhcd, bncd, tmcd, sabn,
  kubn, dess, cgmt, cgvt, cgmt2, cgvt2, chmt, chvt, wjmt, wjvt, wjmt2, wjvt2, susu, dhmt, nasu) AS
SELECT SUBSTRING(u.yymm FROM 1 FOR 4), SUBSTRING(u.yymm FROM 5 FOR 2), u.yymm || u.ilno,
       p.in_clcd, p.in_brcd, p.in_cgcd, CAST('' AS VARCHAR(5)), u.dhcd, p.in_aebn, p.in_aetm, p.in_aesb,
       p.in_kubn, u.dess, u.cgmt, u.cgvt, u.cgmt2, u.cgvt2,
       CAST(0 AS DOUBLE PRECISION), CAST(0 AS DOUBLE PRECISION),
       u.wjmt, u.wjvt, u.wjmt2, u.wjvt2,
       CAST(0 AS DOUBLE PRECISION), CAST(0 AS DOUBLE PRECISION),
       u.cgmt - u.wjmt
FROM (
  SELECT b.in_yymm yymm, b.in_ilno ilno, CAST(' ' AS VARCHAR(10)) dhcd, b.in_desc dess,
         b.in_cgmt cgmt, b.in_cgvt cgvt,
         CASE WHEN b.in_ipst = '*' THEN b.in_cgmt ELSE 0 END cgmt2,
         CASE WHEN b.in_ipst = '*' THEN b.in_cgvt ELSE 0 END cgvt2,
         CAST(0 AS DOUBLE PRECISION) wjmt, CAST(0 AS DOUBLE PRECISION) wjvt,
         CAST(0 AS DOUBLE PRECISION) wjmt2, CAST(0 AS DOUBLE PRECISION) wjvt2
  FROM me653t b
  UNION ALL
  SELECT l.in_yymm, l.in_ilno, l.in_wjcd, l.in_desc, 0, 0, 0, 0,
         l.in_dhmt, l.in_dhvt,
         CASE WHEN l.in_jist = '*' THEN l.in_dhmt ELSE 0 END,
         CASE WHEN l.in_jist = '*' THEN l.in_dhvt ELSE 0 END
  FROM me652t l
) u LEFT OUTER JOIN me651t p ON p.in_yymm = u.yymm AND p.in_ilno = u.ilno
}';
END^

SET TERM ; ^
