-- Tables of the production module.
-- Codes are VARCHAR, dates VARCHAR(10) "yyyy-mm-dd", flags VARCHAR(1), amounts DOUBLE PRECISION.
-- Every column but the key is nullable and has no default: empty text and NULL mean
-- different things to some readers. No foreign keys: screens renumber and delete
-- parents in their own order.

-- Production jobs; key is the job number.
CREATE TABLE tr110t (
  ga_krno   VARCHAR(10) NOT NULL,
  ga_jjak   VARCHAR(5),
  ga_jskb   VARCHAR(5),
  ga_clcd   VARCHAR(10),
  ga_brcd   VARCHAR(5),
  ga_sjnm   VARCHAR(100),
  ga_desc   VARCHAR(200),
  ga_jbcd   VARCHAR(5),
  ga_szcd   VARCHAR(10),
  ga_sznm   VARCHAR(100),
  ga_aesb   VARCHAR(10),
  ga_aebn   VARCHAR(10),
  ga_aetm   VARCHAR(10),
  ga_crsb   VARCHAR(10),
  ga_crbn   VARCHAR(10),
  ga_crtm   VARCHAR(10),
  ga_pdsb   VARCHAR(10),
  ga_pdbn   VARCHAR(10),
  ga_pdtm   VARCHAR(10),
  ga_atsb   VARCHAR(6),
  ga_ctsb   VARCHAR(6),
  ga_ordt   VARCHAR(10),
  ga_yydt   VARCHAR(10),
  ga_oadt   VARCHAR(10),
  ga_big1   VARCHAR(100),
  ga_big2   VARCHAR(100),
  ga_big3   VARCHAR(100),
  ga_big4   VARCHAR(100),
  ga_date   VARCHAR(10),
  ga_time   VARCHAR(8),
  ga_ipnm   VARCHAR(50),
  ga_gjm1   DOUBLE PRECISION,
  ga_gjd1   VARCHAR(10),
  ga_gjm3   DOUBLE PRECISION,
  ga_gjd3   VARCHAR(10),
  ga_gjsa   VARCHAR(6),
  ga_gagj   VARCHAR(1),
  ga_serv   VARCHAR(1),
  ga_cgdt   VARCHAR(10),
  ga_cgmt   DOUBLE PRECISION,
  ga_cgsa   VARCHAR(6),
  ga_blhn   VARCHAR(20),
  ga_wjmt   DOUBLE PRECISION,
  ga_jsdt   VARCHAR(10),
  ga_jssa   VARCHAR(10),
  ga_mjdt   VARCHAR(10),
  ga_jbdt   VARCHAR(10),
  ga_ysmt   DOUBLE PRECISION,
  ga_ysdt   VARCHAR(10),
  ga_ysst   VARCHAR(10),
  ga_yscg   DOUBLE PRECISION,
  ga_sjcd   VARCHAR(10),
  CONSTRAINT pk_tr110t PRIMARY KEY (ga_krno)
);
CREATE INDEX tr110t_ga_clcd_ga_brcd ON tr110t (ga_clcd, ga_brcd);
CREATE INDEX tr110t_ga_aesb ON tr110t (ga_aesb);
CREATE INDEX tr110t_ga_crsb ON tr110t (ga_crsb);
CREATE INDEX tr110t_ga_pdsb ON tr110t (ga_pdsb);
CREATE INDEX tr110t_ga_aebn_ga_aetm ON tr110t (ga_aebn, ga_aetm);
CREATE INDEX tr110t_ga_crbn_ga_crtm ON tr110t (ga_crbn, ga_crtm);
CREATE INDEX tr110t_ga_pdbn_ga_pdtm ON tr110t (ga_pdbn, ga_pdtm);
CREATE INDEX tr110t_ga_jbcd ON tr110t (ga_jbcd);
CREATE INDEX tr110t_ga_szcd ON tr110t (ga_szcd);
CREATE INDEX tr110t_ga_jjak_ga_jskb ON tr110t (ga_jjak, ga_jskb);
CREATE INDEX tr110t_ga_jsdt ON tr110t (ga_jsdt);
CREATE INDEX tr110t_ga_cgdt ON tr110t (ga_cgdt);

-- Production props, serial per year-month.
CREATE TABLE tr1102t (
  ga_yymm   VARCHAR(6) NOT NULL,
  ga_ilno   VARCHAR(4) NOT NULL,
  ga_krno   VARCHAR(10),
  ga_indt   VARCHAR(10),
  ga_ondt   VARCHAR(10),
  ga_sura   DOUBLE PRECISION,
  ga_amnt   DOUBLE PRECISION,
  ga_pumk   VARCHAR(100),
  ga_save   VARCHAR(100),
  ga_exec   VARCHAR(100),
  ga_kubn   VARCHAR(20),
  ga_big1   VARCHAR(200),
  ga_big2   VARCHAR(200),
  ga_phot   BLOB,
  CONSTRAINT pk_tr1102t PRIMARY KEY (ga_yymm, ga_ilno)
);
CREATE INDEX tr1102t_ga_krno ON tr1102t (ga_krno);

-- Estimate lines.
CREATE TABLE tr120t (
  gb_krno   VARCHAR(10) NOT NULL,
  gb_revn   VARCHAR(4) NOT NULL,
  gb_hmcd   VARCHAR(5) NOT NULL,
  gb_hmno   VARCHAR(5) NOT NULL,
  gb_desc   VARCHAR(200),
  gb_srng   DOUBLE PRECISION,
  gb_dnka   DOUBLE PRECISION,
  gb_amnt   DOUBLE PRECISION,
  gb_date   VARCHAR(10),
  gb_sabn   VARCHAR(10),
  gb_wjkb   VARCHAR(1),
  gb_upcd   VARCHAR(10),
  gb_ckcd   VARCHAR(1),
  gb_suym   VARCHAR(1),
  gb_suyl   DOUBLE PRECISION,
  gb_wjcd   VARCHAR(5),
  CONSTRAINT pk_tr120t PRIMARY KEY (gb_krno, gb_revn, gb_hmcd, gb_hmno)
);
CREATE INDEX tr120t_gb_sabn ON tr120t (gb_sabn);
CREATE INDEX tr120t_gb_hmcd ON tr120t (gb_hmcd);

-- Billing lines of a job.
CREATE TABLE tr121t (
  cg_krno   VARCHAR(10) NOT NULL,
  cg_revn   VARCHAR(1) NOT NULL,
  cg_ilno   VARCHAR(4) NOT NULL,
  cg_desc   VARCHAR(200),
  cg_cgmt   DOUBLE PRECISION,
  cg_cgvt   DOUBLE PRECISION,
  cg_cgdt   VARCHAR(10),
  cg_cgcd   VARCHAR(6),
  cg_blhn   VARCHAR(50),
  cg_brcd   VARCHAR(3),
  CONSTRAINT pk_tr121t PRIMARY KEY (cg_krno, cg_revn, cg_ilno)
);
CREATE INDEX tr121t_cg_krno_cg_cgcd ON tr121t (cg_krno, cg_cgcd);
CREATE INDEX tr121t_cg_cgcd ON tr121t (cg_cgcd);
CREATE INDEX tr121t_cg_blhn ON tr121t (cg_blhn);
CREATE INDEX tr121t_cg_cgdt ON tr121t (cg_cgdt);

-- Budget lines.
CREATE TABLE tr130t (
  gs_krno   VARCHAR(10) NOT NULL,
  gs_revn   VARCHAR(4) NOT NULL,
  gs_hmcd   VARCHAR(4) NOT NULL,
  gs_hmno   VARCHAR(5) NOT NULL,
  gs_desc   VARCHAR(100),
  gs_srng   DOUBLE PRECISION,
  gs_dnka   DOUBLE PRECISION,
  gs_amnt   DOUBLE PRECISION,
  gs_date   VARCHAR(10),
  gs_wjkb   VARCHAR(1),
  gs_sabn   VARCHAR(10),
  gs_suym   VARCHAR(1),
  gs_suyl   DOUBLE PRECISION,
  gs_wjcd   VARCHAR(5),
  gs_ckcd   VARCHAR(1),
  CONSTRAINT pk_tr130t PRIMARY KEY (gs_krno, gs_revn, gs_hmcd, gs_hmno)
);
CREATE INDEX tr130t_gs_sabn ON tr130t (gs_sabn);
CREATE INDEX tr130t_gs_hmcd ON tr130t (gs_hmcd);

-- Settlement-sheet lines; one line numbering per job, revision and item.
CREATE TABLE tr140t (
  gc_krno   VARCHAR(10) NOT NULL,
  gc_revn   VARCHAR(4) NOT NULL,
  gc_hmcd   VARCHAR(5) NOT NULL,
  gc_hmno   VARCHAR(5) NOT NULL,
  gc_jymd   VARCHAR(10),
  gc_clcd   VARCHAR(10),
  gc_desc   VARCHAR(200),
  gc_srng   DOUBLE PRECISION,
  gc_dnka   DOUBLE PRECISION,
  gc_amnt   DOUBLE PRECISION,
  gc_vamt   DOUBLE PRECISION,
  gc_vtkb   VARCHAR(4),
  gc_youl   DOUBLE PRECISION,
  gc_givt   DOUBLE PRECISION,
  gc_sabn   VARCHAR(10),
  gc_jsdt   VARCHAR(10),
  gc_wsab   VARCHAR(6),
  gc_ckcd   VARCHAR(1),
  gc_sndt   VARCHAR(10),
  gc_segm   VARCHAR(1),
  gc_sngb   VARCHAR(1),
  gc_sgdt   VARCHAR(10),
  gc_gibn   VARCHAR(1),
  gc_gidt   VARCHAR(10),
  CONSTRAINT pk_tr140t PRIMARY KEY (gc_krno, gc_revn, gc_hmcd, gc_hmno)
);
CREATE INDEX tr140t_gc_krno_gc_hmcd ON tr140t (gc_krno, gc_hmcd);
CREATE INDEX tr140t_gc_hmcd ON tr140t (gc_hmcd);
CREATE INDEX tr140t_gc_clcd ON tr140t (gc_clcd);
CREATE INDEX tr140t_gc_sabn ON tr140t (gc_sabn);
CREATE INDEX tr140t_gc_jymd ON tr140t (gc_jymd);
CREATE INDEX tr140t_gc_jsdt ON tr140t (gc_jsdt);
CREATE INDEX tr140t_gc_krno_gc_jsdt ON tr140t (gc_krno, gc_jsdt);
CREATE INDEX tr140t_gc_sndt ON tr140t (gc_sndt);

-- Provisional payments (header rows) and their settlement lines.
CREATE TABLE tr160t (
  ga_krno   VARCHAR(10) NOT NULL,
  ga_revn   VARCHAR(2) NOT NULL,
  ga_hmcd   VARCHAR(5) NOT NULL,
  ga_hmno   VARCHAR(5) NOT NULL,
  ga_kubn   VARCHAR(1),
  ga_gnnm   VARCHAR(200),
  ga_clcd   VARCHAR(10),
  ga_cldt   VARCHAR(10),
  ga_clmt   DOUBLE PRECISION,
  ga_sabn   VARCHAR(10),
  ga_chek   VARCHAR(1),
  ga_jsdt   VARCHAR(10),
  ga_srgn   DOUBLE PRECISION,
  ga_dnga   DOUBLE PRECISION,
  ga_jsmt   DOUBLE PRECISION,
  ga_vamt   DOUBLE PRECISION,
  ga_vtkb   VARCHAR(4),
  ga_youl   DOUBLE PRECISION,
  ga_givt   DOUBLE PRECISION,
  ga_segm   VARCHAR(1),
  ga_depo   VARCHAR(1),
  CONSTRAINT pk_tr160t PRIMARY KEY (ga_krno, ga_revn, ga_hmcd, ga_hmno)
);
CREATE INDEX tr160t_ga_krno_ga_kubn ON tr160t (ga_krno, ga_kubn);
CREATE INDEX tr160t_ga_sabn ON tr160t (ga_sabn);
CREATE INDEX tr160t_ga_cldt ON tr160t (ga_cldt);
CREATE INDEX tr160t_ga_hmcd ON tr160t (ga_hmcd);

-- Direct payments.
CREATE TABLE tr170t (
  jb_krno   VARCHAR(10) NOT NULL,
  jb_hmcd   VARCHAR(5) NOT NULL,
  jb_hmno   VARCHAR(5) NOT NULL,
  jb_gnnm   VARCHAR(200),
  jb_clcd   VARCHAR(10),
  jb_cldt   VARCHAR(10),
  jb_srgn   DOUBLE PRECISION,
  jb_dnga   DOUBLE PRECISION,
  jb_amnt   DOUBLE PRECISION,
  jb_vamt   DOUBLE PRECISION,
  jb_vtkb   VARCHAR(4),
  jb_youl   DOUBLE PRECISION,
  jb_givt   DOUBLE PRECISION,
  jb_gibn   VARCHAR(1),
  jb_gidt   VARCHAR(10),
  jb_sgdt   VARCHAR(10),
  jb_segm   VARCHAR(1),
  jb_sabn   VARCHAR(10),
  CONSTRAINT pk_tr170t PRIMARY KEY (jb_krno, jb_hmcd, jb_hmno)
);
CREATE INDEX tr170t_jb_sabn ON tr170t (jb_sabn);
CREATE INDEX tr170t_jb_cldt ON tr170t (jb_cldt);
CREATE INDEX tr170t_jb_hmcd ON tr170t (jb_hmcd);

-- Production code lists (items, sizes, vendor kinds ...) by cd_iden.
CREATE TABLE tr010t (
  cd_iden   VARCHAR(1) NOT NULL,
  cd_code   VARCHAR(10) NOT NULL,
  cd_des1   VARCHAR(100),
  cd_des2   VARCHAR(100),
  cd_ens1   VARCHAR(100),
  cd_ens2   VARCHAR(100),
  cd_accd   VARCHAR(10),
  cd_stat   VARCHAR(1),
  CONSTRAINT pk_tr010t PRIMARY KEY (cd_iden, cd_code)
);
CREATE INDEX tr010t_cd_accd ON tr010t (cd_accd);

-- Production types: the first letter of a job number.
CREATE TABLE tr050t (
  cd_code   VARCHAR(1) NOT NULL,
  cd_cdnm   VARCHAR(50),
  cd_sort   VARCHAR(10),
  cd_stat   VARCHAR(1),
  CONSTRAINT pk_tr050t PRIMARY KEY (cd_code)
);

-- Order classes.
CREATE TABLE tr051t (
  cd_code   VARCHAR(10) NOT NULL,
  cd_cdnm   VARCHAR(50),
  CONSTRAINT pk_tr051t PRIMARY KEY (cd_code)
);

-- Execution classes within an order class.
CREATE TABLE tr052t (
  cd_kubn   VARCHAR(10) NOT NULL,
  cd_code   VARCHAR(10) NOT NULL,
  cd_cdnm   VARCHAR(50),
  CONSTRAINT pk_tr052t PRIMARY KEY (cd_kubn, cd_code)
);

-- Register of every job number ever issued.
CREATE TABLE tr180t (
  ga_krno   VARCHAR(10) NOT NULL,
  ga_stdt   VARCHAR(19) NOT NULL,
  ga_stsb   VARCHAR(6),
  ga_mddt   VARCHAR(10),
  ga_mdsb   VARCHAR(6),
  ga_dedt   VARCHAR(10),
  ga_desb   VARCHAR(6),
  ga_neno   VARCHAR(10),
  CONSTRAINT pk_tr180t PRIMARY KEY (ga_krno, ga_stdt)
);
CREATE INDEX tr180t_ga_neno ON tr180t (ga_neno);

-- Budget memo of a job.
CREATE TABLE tr131t (
  gs_krno   VARCHAR(10) NOT NULL,
  gs_revn   VARCHAR(1) NOT NULL,
  gs_kita   VARCHAR(4000),
  CONSTRAINT pk_tr131t PRIMARY KEY (gs_krno, gs_revn)
);

-- Progress expenses of a job.
CREATE TABLE tr190t (
  gc_krno   VARCHAR(10) NOT NULL,
  gc_ilno   VARCHAR(4) NOT NULL,
  gc_date   VARCHAR(10),
  gc_clnm   VARCHAR(100),
  gc_desc   VARCHAR(100),
  gc_amnt   DOUBLE PRECISION,
  gc_jigb   VARCHAR(1),
  gc_cdno   VARCHAR(30),
  gc_cdcd   VARCHAR(20),
  gc_bigo   VARCHAR(100),
  gc_insa   VARCHAR(6),
  gc_mosa   VARCHAR(6),
  gc_okcd   VARCHAR(1),
  CONSTRAINT pk_tr190t PRIMARY KEY (gc_krno, gc_ilno)
);

-- Contract change lines per job and vendor.
CREATE TABLE tr1401t (
  ct_krno   VARCHAR(10) NOT NULL,
  ct_wjcd   VARCHAR(10) NOT NULL,
  ct_ilno   VARCHAR(3) NOT NULL,
  ct_lino   VARCHAR(3) NOT NULL,
  ct_desc   VARCHAR(100),
  ct_amt1   DOUBLE PRECISION,
  ct_amt2   DOUBLE PRECISION,
  ct_sauu   VARCHAR(50),
  ct_jsdt   VARCHAR(10),
  CONSTRAINT pk_tr1401t PRIMARY KEY (ct_krno, ct_wjcd, ct_ilno, ct_lino)
);
CREATE INDEX tr1401t_ct_jsdt ON tr1401t (ct_jsdt);

-- Job sheet lines.
CREATE TABLE tr1101t (
  ga_krno   VARCHAR(10) NOT NULL,
  ga_hmcd   VARCHAR(4) NOT NULL,
  ga_hmno   VARCHAR(3) NOT NULL,
  ga_wjcd   VARCHAR(5),
  ga_amnt   DOUBLE PRECISION,
  ga_name   VARCHAR(20),
  ga_desc   VARCHAR(50),
  CONSTRAINT pk_tr1101t PRIMARY KEY (ga_krno, ga_hmcd, ga_hmno)
);

-- Job sheet templates.
CREATE TABLE tr1103t (
  ga_tpcd   VARCHAR(1) NOT NULL,
  ga_hmku   VARCHAR(1) NOT NULL,
  ga_ilno   VARCHAR(2) NOT NULL,
  ga_desc   VARCHAR(50),
  CONSTRAINT pk_tr1103t PRIMARY KEY (ga_tpcd, ga_hmku, ga_ilno)
);
